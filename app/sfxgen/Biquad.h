#pragma once
// A second-order filter section (the usual audio-cookbook designs), transposed direct form II.
// Coefficients may be changed between samples for sweeps.
namespace sfx {

class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass, Peak, LowShelf, HighShelf };

  Biquad() = default;
  Biquad(Kind kind, double hz, double q, int rate, double gainDb = 0) {
    Set(kind, hz, q, rate, gainDb);
  }
  void Set(Kind kind, double hz, double q, int rate, double gainDb = 0);
  float Process(float x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }
  void Reset() { z1_ = z2_ = 0; }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

}  // namespace sfx
