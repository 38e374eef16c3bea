#pragma once
// A stereo room: parallel damped feedback combs into series all-passes per side, with slightly
// different lengths left and right for width. Feed it a send bus; it returns only the wet sound.
#include <vector>

#include "app/sfxgen/Synth.h"

namespace sfx {

struct ReverbSettings {
  double decaySeconds = 1.6;  // time to fall by 60 dB
  double damping = 0.35;      // 0 bright … 1 dark: high frequencies die sooner
  double preDelay = 0.015;    // seconds before the first reflections
  double lowCut = 180;        // Hz; keeps the bass out of the tail
};

class Reverb {
 public:
  Reverb(const ReverbSettings& settings, int rate);
  // Processes `in` (mono or stereo send) into wet stereo of the same length.
  Stereo Process(const Stereo& in);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t at = 0;
    float feedback = 0, damp = 0, store = 0;
    float Run(float x);
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t at = 0;
    float Run(float x);
  };
  struct Side {
    std::vector<Comb> combs;
    std::vector<AllPass> passes;
    float Run(float x);
  };

  ReverbSettings settings_;
  int rate_;
  Side left_, right_;
};

}  // namespace sfx
