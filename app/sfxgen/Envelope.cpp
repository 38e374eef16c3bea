/*
 * Computes a note's level directly from time, keeping no state between calls.
 */
#include "app/sfxgen/Envelope.h"

#include <cmath>

namespace sfx {

double Envelope::Held(double t) const {
  if (t <= 0) return 0;
  if (t < attack_) return std::pow(t / attack_, curve_);
  if (decay_ <= 0) return sustain_;
  return sustain_ + (1 - sustain_) * std::exp(-(t - attack_) / decay_);
}

double Envelope::At(double t, double length) const {
  if (t < length) return Held(t);
  double fall = release_ > 0 ? std::exp(-(t - length) / release_) : 0;
  // Release starts from the level reached, even mid-attack.
  return Held(length) * fall;
}

double Envelope::End(double length) const {
  // About 9.2 release constants, where exp gives 1/10000.
  return length + release_ * std::log(1e4);
}

}  // namespace sfx
