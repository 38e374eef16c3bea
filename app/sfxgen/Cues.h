#pragma once
// The game's sound cues, one recipe each, named as the game names its cues.
#include <string>
#include <vector>

#include "app/sfxgen/Synth.h"

namespace sfx {

struct CueRecipe {
  std::string name;       // the cue's name and file name (Sounds/<name>.wav)
  std::string character;  // what it should sound like, for the report
  double loudDb;          // level of its loudest 50 ms
  double maxSeconds;      // faded out by then at the latest
  Samples (*render)(int rate);
};

const std::vector<CueRecipe>& Cues();

}  // namespace sfx
