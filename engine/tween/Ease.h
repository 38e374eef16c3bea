#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to the eased progress. Every curve
// gives 0 at t = 0 and 1 at t = 1; Back and Elastic overshoot in between.
#include <cstdint>
#include <functional>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease a tween gets when none is given.
constexpr Ease kDefaultEase = Ease::OutQuad;

// A custom curve: linear progress in, eased progress out (should give 0 at 0 and 1 at 1).
using EaseFunction = std::function<float(float)>;

// The standard formula of `ease` at `t` (t is clamped to [0, 1]).
float EaseValue(Ease ease, float t);

// "OutQuad" etc.; empty for an unknown value.
const char* EaseName(Ease ease);

}  // namespace engine
