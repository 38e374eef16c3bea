#pragma once
// The shades a coil's thread takes. A closed coil keeps its colour's hue and most of its
// chroma and is only darker, so every palette colour reads as itself closed as well as open
// (greying towards one grey made a closed cream read grey and a closed red read pink).
// Worked in OKLab, where equal steps look equal and hue is an angle.
#include "engine/core/Math.h"

namespace loom {

struct Oklab {
  float L = 0, a = 0, b = 0;
  float Chroma() const;
  float HueDegrees() const;  // 0 to 360
};

class CoilShades {
 public:
  CoilShades() = delete;

  static Oklab ToOklab(engine::Color srgb);
  static engine::Color FromOklab(Oklab lab, float alpha = 1);
  // The closed coil's thread colour for an open colour.
  static engine::Color Closed(engine::Color open);
  static constexpr float kClosedLightness = 0.8f, kClosedChroma = 0.9f;
};

}  // namespace loom
