#include "app/sfxgen/Music.h"

#include <sstream>
#include <string>
#include <vector>

#include "app/sfxgen/Sequencer.h"

namespace sfx {
namespace {

constexpr double kBpm = 80;
constexpr int kBars = 16;
constexpr double kBeat = 60 / kBpm;
constexpr double kBar = 4 * kBeat;

// Each bar holds one chord, or two when it resolves on beat 3 (a suspension).
struct Chord {
  const char* bass;
  std::vector<const char*> pad;  // close voicing round middle C
  std::vector<const char*> arp;  // the electric piano's four tones
};

struct Bar {
  Chord first;
  Chord second;  // used from beat 3 when it has a bass note
};

const Chord kFmaj7{"F2", {"F3", "A3", "C4", "E4"}, {"F4", "A4", "C5", "E5"}};
const Chord kAm7{"A2", {"G3", "A3", "C4", "E4"}, {"A4", "C5", "E5", "G5"}};
const Chord kBbmaj7{"Bb2", {"F3", "A3", "Bb3", "D4"}, {"Bb4", "D5", "F5", "A5"}};
const Chord kCsus{"C3", {"G3", "C4", "F4"}, {"G4", "C5", "F5", "G5"}};
const Chord kC{"C3", {"G3", "C4", "E4"}, {"G4", "C5", "E5", "G5"}};
const Chord kDm7{"D3", {"F3", "A3", "C4", "D4"}, {"D4", "F4", "A4", "C5"}};
const Chord kGm7{"G2", {"F3", "G3", "Bb3", "D4"}, {"G4", "Bb4", "D5", "F5"}};
const Chord kC7sus{"C3", {"G3", "Bb3", "C4", "F4"}, {"G4", "Bb4", "C5", "F5"}};
const Chord kC7{"C3", {"G3", "Bb3", "C4", "E4"}, {"G4", "Bb4", "C5", "E5"}};
const Chord kNone{nullptr, {}, {}};

const Bar kBarsOfChords[kBars] = {
    {kFmaj7, kNone},  {kAm7, kNone}, {kBbmaj7, kNone}, {kCsus, kC},   {kDm7, kNone}, {kAm7, kNone},
    {kGm7, kNone},    {kC7sus, kC7}, {kBbmaj7, kNone}, {kAm7, kNone}, {kGm7, kNone}, {kDm7, kNone},
    {kBbmaj7, kNone}, {kAm7, kNone}, {kGm7, kNone},    {kC7sus, kC7},
};

// The tune, one bar per line: note:beats, "-" a rest. The last bar leads back to the first.
const char* kMelody[kBars] = {
    "A4:1.5 G4:0.5 F4:1 C5:1",  "E5:2 D5:0.5 C5:0.5 E5:1",
    "D5:1.5 C5:0.5 Bb4:1 A4:1", "G4:3 -:1",
    "F4:1 A4:1 D5:1.5 C5:0.5",  "C5:2 A4:1 G4:1",
    "Bb4:1 D5:1 F5:1.5 E5:0.5", "F5:2 E5:1 C5:1",
    "F5:1.5 D5:0.5 A4:2",       "G4:0.5 A4:0.5 C5:1 E5:2",
    "F5:1 E5:0.5 D5:0.5 Bb4:2", "A4:2 C5:1 D5:1",
    "F5:2 D5:1 Bb4:1",          "C5:1.5 A4:0.5 E5:2",
    "D5:1 Bb4:1 A4:1 G4:1",     "F4:2 E4:1 G4:1",
};

const Chord& ChordAt(int bar, double beat) {
  const Bar& b = kBarsOfChords[bar];
  return beat >= 2 && b.second.bass ? b.second : b.first;
}

Event Make(double start, Voice voice, const char* note, double length, float gain, float pan,
           float send, std::uint32_t seed, double brightness = 1) {
  Event e;
  e.start = start;
  e.voice = voice;
  e.note.hz = NoteHz(note);
  e.note.length = length;
  e.note.seed = seed;
  e.note.brightness = brightness;
  e.gain = gain;
  e.pan = pan;
  e.send = send;
  return e;
}

}  // namespace

MusicInfo BackgroundInfo() {
  return {kBpm, kBars, kBars * kBar};
}

Stereo RenderBackground(int rate) {
  Sequencer seq(rate);
  Noise human(2024);
  std::uint32_t seed = 1;
  // A player is never exactly on the grid; a few milliseconds either way.
  auto nudge = [&] { return human.Range(-0.006f, 0.006f); };

  for (int bar = 0; bar < kBars; ++bar) {
    double t0 = bar * kBar;
    bool second = bar >= 8;  // the second half moves a little more
    const Bar& b = kBarsOfChords[bar];

    // Pad: held chords, re-voiced at a suspension's resolution.
    auto pad = [&](const Chord& c, double start, double length) {
      float pan = -0.3f;
      for (const char* n : c.pad) {
        seq.Add(Make(start, Voice::Pad, n, length, 0.11f, pan, 0.55f, seed++, 0.9));
        pan += 0.6f / static_cast<float>(c.pad.size() - 1);
      }
    };
    if (b.second.bass) {
      pad(b.first, t0, 2 * kBeat);
      pad(b.second, t0 + 2 * kBeat, 2 * kBeat);
    } else {
      pad(b.first, t0, kBar);
    }

    // Bass: the root on beat 1, again (or the chord's new root) on beat 3.
    seq.Add(
        Make(t0 + nudge(), Voice::Bass, ChordAt(bar, 0).bass, 1.8 * kBeat, 0.3f, 0, 0.08f, seed++));
    seq.Add(Make(t0 + 2 * kBeat + nudge(), Voice::Bass, ChordAt(bar, 2).bass, 1.5 * kBeat, 0.26f, 0,
                 0.08f, seed++));

    // Electric piano: quarter notes first, eighths in the second half.
    static const int kQuarters[] = {0, 2, 1, 3};
    static const int kEighths[] = {0, 1, 2, 3, 1, 2, 3, 2};
    int steps = second ? 8 : 4;
    double step = kBar / steps;
    for (int i = 0; i < steps; ++i) {
      double beat = i * step / kBeat;
      const Chord& c = ChordAt(bar, beat);
      int tone = second ? kEighths[i] : kQuarters[i];
      float accent = (i % (steps / 2) == 0) ? 1.0f : 0.8f;
      seq.Add(Make(t0 + i * step + nudge(), Voice::EPiano, c.arp[tone], step * 0.9,
                   0.15f * accent * human.Range(0.9f, 1.05f), i % 2 ? 0.35f : -0.35f, 0.4f, seed++,
                   0.8));
    }

    // Melody, doubled softly by a bell an octave up in the second half.
    std::istringstream line(kMelody[bar]);
    std::string word;
    double beat = 0;
    while (line >> word) {
      auto colon = word.find(':');
      std::string note = word.substr(0, colon);
      double beats = std::stod(word.substr(colon + 1));
      if (note != "-") {
        double start = t0 + beat * kBeat + nudge();
        double length = beats * kBeat * 0.92;
        seq.Add(Make(start, Voice::Flute, note.c_str(), length, 0.34f * human.Range(0.92f, 1.0f),
                     0.08f, 0.35f, seed++));
        if (second) {
          std::string up = note.substr(0, note.size() - 1) + static_cast<char>(note.back() + 1);
          seq.Add(Make(start, Voice::Bell, up.c_str(), length, 0.07f, -0.15f, 0.5f, seed++, 0.7));
        }
      }
      beat += beats;
    }
  }

  ReverbSettings room;
  room.decaySeconds = 2.4;
  room.damping = 0.45;
  room.preDelay = 0.025;
  room.lowCut = 200;
  seq.SetRoom(room, 0.35f);
  return seq.RenderLoop(kBars * kBar);
}

}  // namespace sfx
