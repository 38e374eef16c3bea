/*
 * Created stores the scale, each Enabled resets to it and starts an endless pulse, and hiding or
 * destroying kills the tween.
 */
#include "game/ui/fx/scaleAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace loom {

void scaleAnimation::Created() { initialScale = transform().localScale(); }

void scaleAnimation::Enabled() {
  engine::Transform* t = &transform();
  t->SetLocalScale(initialScale);
  // With the defaults, a scale of 1 reaches 1.05 in 1.1 s and returns in another 1.1 s.
  engine::TweenScale(t, initialScale * unitScale, time)
      .Eased(engine::Ease::Linear)
      .Looping(-1, engine::LoopMode::Alternate);
}

void scaleAnimation::Disabled() { engine::KillTweens(&transform()); }

void scaleAnimation::Destroyed() { engine::KillTweens(&transform()); }

}  // namespace loom
