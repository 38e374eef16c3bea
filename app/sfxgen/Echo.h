#pragma once
// A feedback echo with a darkening repeat, for sparkles that should trail off in time.
#include "app/sfxgen/Synth.h"

namespace sfx {

class Echo {
 public:
  Echo(double seconds, double feedback, double tone, int rate)
      : seconds_(seconds), feedback_(feedback), tone_(tone), rate_(rate) {}
  // Returns `in` with its echoes, grown by `tail` seconds.
  Samples Process(const Samples& in, double tail) const;

 private:
  double seconds_, feedback_, tone_;
  int rate_;
};

}  // namespace sfx
