#include "game/ui/fx/giftRocker.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace loom {

void giftRocker::Enabled() {
  engine::Transform* t = &transform();
  rock_.Kill();
  rest_ = t->localRotation();
  engine::Vec3 e = t->localAngles();
  rock_ = engine::TweenLocalRotate(t, {e.x, e.y, 5}, 0.5f)
              .Eased(engine::Ease::Linear)
              .Looping(-1, engine::LoopMode::Alternate);
}

// Hidden mid-rock: back to rest, so the next showing rocks from the same place and never
// stacks a second rock on the first.
void giftRocker::Disabled() {
  if (!rock_.IsAlive()) return;
  rock_.Kill();
  transform().SetLocalRotation(rest_);
}

void giftRocker::Destroyed() { rock_.Kill(); }

}  // namespace loom
