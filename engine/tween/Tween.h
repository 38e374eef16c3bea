#pragma once
// A value tween: a value animated from a start to an end over a duration with an ease.
// Made by the shortcuts (TransformTweens.h) or by TweenValue (TweenValue.h); see docs/tweens.md.
#include "engine/tween/TweenOptions.h"

namespace engine {

class Tween final : public TweenOptions<Tween> {
 public:
  using TweenOptions<Tween>::TweenOptions;

  Tween& Eased(Ease ease) {
    ApplyEase(ease);
    return *this;
  }
  Tween& Eased(EaseFunction ease) {
    ApplyEase(std::move(ease));
    return *this;
  }
  // The given value is an offset: end = start + value (rotations: start turned by value).
  Tween& Relative(bool on = true) {
    ApplyRelative(on);
    return *this;
  }
  // Starts at the given value and goes to the value the target has when the tween starts.
  // Punches and shakes play their motion backwards.
  Tween& FromValue(bool on = true) {
    ApplyFrom(on);
    return *this;
  }
  // Rounds every value it sets to whole numbers.
  Tween& Snapped(bool on = true) {
    ApplySnapped(on);
    return *this;
  }
};

}  // namespace engine
