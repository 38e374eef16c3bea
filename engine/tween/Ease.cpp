/*
 * Turns linear progress into eased progress with one stateless formula per curve, and gives the
 * curves their names. EaseValue first settles everything outside the open range 0 to 1, so the
 * formulas see only inner values and the ends come out exact. The power and bounce families share
 * the small helpers above it; the other formulas are written out in the switch.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;  // overshoot of the Back curves
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPiF / 3;  // period of the In/Out Elastic curves
constexpr float kElasticInOut = 2 * kPiF / 4.5f;

float OutBounce(float x) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (x < 1 / d) return n * x * x;
  if (x < 2 / d) {
    x -= 1.5f / d;
    return n * x * x + 0.75f;
  }
  if (x < 2.5f / d) {
    x -= 2.25f / d;
    return n * x * x + 0.9375f;
  }
  x -= 2.625f / d;
  return n * x * x + 0.984375f;
}

float Pow(float x, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}
float InPow(float x, int n) {
  return Pow(x, n);
}
float OutPow(float x, int n) {
  return 1 - Pow(1 - x, n);
}
// The factor 2^(n-1) makes the halves meet: for n = 3 and x = 0.5 the first tends to 4 * 0.125 =
// 0.5, and the second gives 1 - 1/2.
float InOutPow(float x, int n) {
  return x < 0.5f ? Pow(2, n - 1) * Pow(x, n) : 1 - Pow(-2 * x + 2, n) / 2;
}

}  // namespace

float EaseValue(Ease ease, float x) {
  if (!(x > 0)) return 0;  // also catches NaN
  // Without this the exponential curves would miss their ends: OutExpo at 1 would give 1 - 2^-10,
  // about 0.999.
  if (x >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return x;
    case Ease::InSine:
      return 1 - std::cos(x * kPiF / 2);
    case Ease::OutSine:
      return std::sin(x * kPiF / 2);
    case Ease::InOutSine:
      return -(std::cos(kPiF * x) - 1) / 2;
    case Ease::InQuad:
      return InPow(x, 2);
    case Ease::OutQuad:
      return OutPow(x, 2);
    case Ease::InOutQuad:
      return InOutPow(x, 2);
    case Ease::InCubic:
      return InPow(x, 3);
    case Ease::OutCubic:
      return OutPow(x, 3);
    case Ease::InOutCubic:
      return InOutPow(x, 3);
    case Ease::InQuart:
      return InPow(x, 4);
    case Ease::OutQuart:
      return OutPow(x, 4);
    case Ease::InOutQuart:
      return InOutPow(x, 4);
    case Ease::InQuint:
      return InPow(x, 5);
    case Ease::OutQuint:
      return OutPow(x, 5);
    case Ease::InOutQuint:
      return InOutPow(x, 5);
    case Ease::InExpo:
      return std::exp2(10 * x - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * x);
    case Ease::InOutExpo:
      return x < 0.5f ? std::exp2(20 * x - 10) / 2 : (2 - std::exp2(-20 * x + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - x * x);
    case Ease::OutCirc:
      return std::sqrt(1 - (x - 1) * (x - 1));
    case Ease::InOutCirc:
      return x < 0.5f ? (1 - std::sqrt(1 - 4 * x * x)) / 2
                      : (std::sqrt(1 - (-2 * x + 2) * (-2 * x + 2)) + 1) / 2;
    case Ease::InBack:
      return (kBack + 1) * x * x * x - kBack * x * x;
    case Ease::OutBack: {
      float y = x - 1;
      return 1 + (kBack + 1) * y * y * y + kBack * y * y;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackInOut;
      if (x < 0.5f) return (4 * x * x * ((c + 1) * 2 * x - c)) / 2;
      float y = 2 * x - 2;
      return (y * y * ((c + 1) * y + c) + 2) / 2;
    }
    case Ease::InElastic:
      // The 10.75 shift puts the sine at -1 when x = 1, so the curve arrives at 1 just as the
      // growing factor 2^(10x-10) reaches its full size.
      return -std::exp2(10 * x - 10) * std::sin((x * 10 - 10.75f) * kElastic);
    case Ease::OutElastic:
      return std::exp2(-10 * x) * std::sin((x * 10 - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
      return x < 0.5f
                 ? -(std::exp2(20 * x - 10) * std::sin((20 * x - 11.125f) * kElasticInOut)) / 2
                 : (std::exp2(-20 * x + 10) * std::sin((20 * x - 11.125f) * kElasticInOut)) / 2 + 1;
    case Ease::InBounce:
      // An In curve is the Out curve turned about its middle, so the small bounces come first.
      return 1 - OutBounce(1 - x);
    case Ease::OutBounce:
      return OutBounce(x);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height. At x = 0.25 that is (1 -
      // OutBounce(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
      return x < 0.5f ? (1 - OutBounce(1 - 2 * x)) / 2 : (1 + OutBounce(2 * x - 1)) / 2;
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return x;
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's numeric value, so the order here must follow the declaration of Ease
  // exactly.
  static const char* const names[] = {
      "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
      "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
      "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
      "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
      "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
      "InOutBounce"};
  auto i = static_cast<unsigned>(ease);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "";
}

}  // namespace engine
