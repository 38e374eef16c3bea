#pragma once
// The instruments. Each renders one note, from its onset to the end of its tail, as mono.
#include <cstdint>

#include "app/sfxgen/Synth.h"

namespace sfx {

enum class Voice {
  Bell,     // glassy, inharmonic partials: coins, stars, sparkles
  Marimba,  // wooden bar: short, round
  Pluck,    // plucked string (a delay line with a lossy loop)
  EPiano,   // soft electric piano (two-operator FM)
  Pad,      // warm detuned saws behind a low-pass, slow in and out
  Bass,     // round sine bass
  Flute,    // breathy sine lead with a late vibrato
  Brass,    // saw through an opening filter: fanfares
  Glass,    // pure sine ping with a soft shimmer
};

struct Note {
  double hz = 440;
  double length = 0.25;  // seconds held
  float velocity = 1;    // 0–1
  std::uint32_t seed = 1;
  double brightness = 1;  // scales filter openings and upper partials
};

Samples RenderVoice(Voice voice, const Note& note, int rate);

}  // namespace sfx
