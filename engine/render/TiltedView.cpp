/*
 * Aims a camera at a point: sets the rotation, then steps back from the target along the rotated
 * forward axis.
 */
#include "engine/render/TiltedView.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void TiltedView::Apply(Camera& camera, Vec3 target) const {
  Transform& t = camera.transform();
  Quat r = Rotation();
  t.SetRotation(r);
  t.SetPosition(target - (r * Vec3::Forward()) * distance);
  camera.SetSize(size);
  camera.SetClipPlanes(0.3f, distance * 3);
}

}  // namespace engine
