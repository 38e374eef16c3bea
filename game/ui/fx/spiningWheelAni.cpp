/*
 * Turns its node a little further on each update by an angle scaled with the frame's delta, so the
 * speed does not depend on the frame rate.
 */
#include "game/ui/fx/spiningWheelAni.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace loom {

void spiningWheelAni::Update() {
  engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() * engine::Quat::FromAngles(0, 0, 80 * engine::Time::delta()));
}

}  // namespace loom
