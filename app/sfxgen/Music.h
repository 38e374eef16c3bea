#pragma once
// The background music: a calm piece in F major, a flute melody over a warm pad, soft electric
// piano arpeggios and a round bass, rendered as one seamless loop.
#include "app/sfxgen/Synth.h"

namespace sfx {

struct MusicInfo {
  double bpm;
  int bars;
  double seconds;  // the loop's length
};

MusicInfo BackgroundInfo();
Stereo RenderBackground(int rate);

}  // namespace sfx
