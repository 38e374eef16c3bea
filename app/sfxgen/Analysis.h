#pragma once
// Listening by numbers: levels, length and loop seams of a rendered sound, and the finishing
// touches (DC removal, fades, tail trim, level) every cue gets before it is written.
#include "app/sfxgen/Synth.h"

namespace sfx {

struct Level {
  double seconds = 0;
  double peakDb = -240;  // highest sample
  double rmsDb = -240;   // over the whole sound
  double loudDb = -240;  // loudest 50 ms stretch (what the ear takes as its level)
  double dc = 0;         // mean sample
  float first = 0, last = 0;
  int clipped = 0;  // samples at or past full scale
};

Level Measure(const Samples& s, int rate);

// How the wrap from the last sample to the first compares with every other step in a loop:
// a click is a jump in slope, so the second difference is the telling number.
struct Seam {
  double step = 0;      // |x[0] − x[n−1]|
  double stepP999 = 0;  // 99.9th percentile of |x[i] − x[i−1]| inside the loop
  double bend = 0;      // largest |second difference| across the wrap
  double bendP999 = 0;  // its 99.9th percentile inside the loop
  double StepRatio() const { return stepP999 > 0 ? step / stepP999 : 0; }
  double BendRatio() const { return bendP999 > 0 ? bend / bendP999 : 0; }
  bool Continuous() const { return StepRatio() <= 1 && BendRatio() <= 1; }
};

Seam MeasureSeam(const Samples& loop);

// Removes DC, trims the tail once it stays 50 dB under the peak (or at `maxSeconds`) with a
// short fade, fades the first millisecond in, then sets the level: the loudest 50 ms at
// `loudDb`, unless that would push the peak past `ceilingDb`.
void FinishCue(Samples& s, int rate, double loudDb, double ceilingDb, double maxSeconds);

// Scales a stereo piece so that its peak sits at `peakDb`.
void NormalisePeak(Stereo& s, double peakDb);

}  // namespace sfx
