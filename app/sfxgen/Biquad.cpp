/*
 * Turns a filter kind, frequency, Q and gain into the five coefficients that Process applies to
 * each sample.
 */
#include "app/sfxgen/Biquad.h"

#include <algorithm>
#include <cmath>

namespace sfx {

void Biquad::Set(Kind kind, double hz, double q, int rate, double gainDb) {
  // Staying under half the sample rate keeps w below pi, so sw and alpha remain positive.
  hz = std::clamp(hz, 10.0, rate * 0.49);
  // The floor keeps alpha finite when q is zero.
  q = std::max(q, 0.05);
  double w = 2 * 3.14159265358979323846 * hz / rate;
  double cw = std::cos(w), sw = std::sin(w);
  double alpha = sw / (2 * q);
  // Half the gain in dB, since Peak and the shelves apply A twice: 6 dB gives A near 1.41, squared
  // to about 2.
  double A = std::pow(10.0, gainDb / 40);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (kind) {
    case Kind::LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::BandPass:  // 0 dB at the centre
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Kind::Peak:
      b0 = 1 + alpha * A, b1 = -2 * cw, b2 = 1 - alpha * A;
      a0 = 1 + alpha / A, a1 = -2 * cw, a2 = 1 - alpha / A;
      break;
    case Kind::LowShelf: {
      double s = 2 * std::sqrt(A) * alpha;
      b0 = A * ((A + 1) - (A - 1) * cw + s), b1 = 2 * A * ((A - 1) - (A + 1) * cw);
      b2 = A * ((A + 1) - (A - 1) * cw - s);
      a0 = (A + 1) + (A - 1) * cw + s, a1 = -2 * ((A - 1) + (A + 1) * cw);
      a2 = (A + 1) + (A - 1) * cw - s;
      break;
    }
    case Kind::HighShelf: {
      double s = 2 * std::sqrt(A) * alpha;
      b0 = A * ((A + 1) + (A - 1) * cw + s), b1 = -2 * A * ((A - 1) + (A + 1) * cw);
      b2 = A * ((A + 1) + (A - 1) * cw - s);
      a0 = (A + 1) - (A - 1) * cw + s, a1 = 2 * ((A - 1) - (A + 1) * cw);
      a2 = (A + 1) - (A - 1) * cw - s;
      break;
    }
  }
  // Process assumes a0 is 1. The delay state is left alone, so a sweep can call Set mid-signal
  // without restarting the filter.
  b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

}  // namespace sfx
