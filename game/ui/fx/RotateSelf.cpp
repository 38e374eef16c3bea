#include "game/ui/fx/RotateSelf.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace loom {

// The turn is relative to where the element stands, so a spin resumed after a hide (or one
// that starts tilted) keeps going smoothly instead of snapping back at the end of each turn.
void RotateSelf::Enabled() {
  engine::TweenLocalRotate(&transform(), rotationVector, timePerCircle, engine::RotateMode::FullTurns)
      .Relative()
      .Eased(engine::Ease::Linear)
      .Looping(-1, engine::LoopMode::Repeat);
}

void RotateSelf::Disabled() { engine::KillTweens(&transform()); }

void RotateSelf::Destroyed() { engine::KillTweens(&transform()); }

}  // namespace loom
