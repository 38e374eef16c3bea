/*
 * Aims a camera at a target from kDistance back along the view direction, with the far plane three
 * times as far.
 */
#include "engine/render/BoardView.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void BoardView::Apply(Camera& camera, Vec3 target, float size) {
  Transform& t = camera.transform();
  Quat r = Rotation();
  t.SetRotation(r);
  t.SetPosition(target - (r * Vec3::Forward()) * kDistance);
  camera.SetSize(size);
  camera.SetClipPlanes(0.3f, kDistance * 3);
}

}  // namespace engine
