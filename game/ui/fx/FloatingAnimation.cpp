/*
 * Showing records the current position and starts an endless tween between it and a point
 * floatDistance higher. Hiding kills the tween and restores the recorded position, so repeated
 * showings do not drift upwards.
 */
#include "game/ui/fx/FloatingAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace loom {

void FloatingAnimation::Enabled() {
  if (!target) target = node()->transformAs<engine::BoxTransform>();
  engine::BoxTransform* rt = target;
  if (!rt) {
    engine::Log::Error("FloatingAnimation: the BoxTransform reference is missing on '" + node()->name() + "'");
    return;
  }
  initialPosition = rt->anchoredPositionWithDepth();
  floating_ = true;
  engine::TweenAnchorPos(rt, {initialPosition.x, initialPosition.y + floatDistance}, duration)
      .Eased(engine::Ease::InOutSine)
      .Looping(-1, engine::LoopMode::Alternate);
}

void FloatingAnimation::Disabled() {
  engine::BoxTransform* rt = target;
  // If no float is running, initialPosition may be unset or stale, so it must not be written back.
  if (!rt || !floating_) return;
  engine::KillTweens(rt);
  rt->SetAnchoredPositionWithDepth(initialPosition);
  floating_ = false;
}

void FloatingAnimation::Destroyed() {
  if (engine::BoxTransform* rt = target) engine::KillTweens(rt);
}

}  // namespace loom
