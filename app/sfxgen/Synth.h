#pragma once
// Small building blocks of the sound generator: buffers, pitch, oscillators, levels.
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace sfx {

using Samples = std::vector<float>;

struct Stereo {
  Samples left, right;
  std::size_t Size() const { return left.size(); }
  void Resize(std::size_t n) {
    left.resize(n);
    right.resize(n);
  }
};

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2 * kPi;

// Equal-tempered pitch: MIDI 69 is A4 = 440 Hz.
double MidiToHz(double midi);
// "A4", "Bb3", "C#5" → MIDI number; -1 when the text is not a note.
int NoteNumber(std::string_view name);
inline double NoteHz(std::string_view name) {
  return MidiToHz(NoteNumber(name));
}

float DbToGain(double db);
double GainToDb(double gain);

// Oscillators over a phase in [0, 1). The saw and square are band-limited (polyBLEP): `dt` is
// the phase step per sample.
float SineAt(double phase);
float TriangleAt(double phase);
float SawAt(double phase, double dt);
float SquareAt(double phase, double dt);

// Advances a phase by `hz` at `rate` and wraps it.
inline double Advance(double phase, double hz, int rate) {
  phase += hz / rate;
  return phase - std::floor(phase);
}

// A deterministic white-noise source (xorshift), so every render is the same.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
    if (state_ == 0) state_ = 1;
  }
  // Uniform in [-1, 1].
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483647.5 - 1.0);
  }
  // Uniform in [lo, hi].
  float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

 private:
  std::uint32_t state_;
};

// Adds `src` × `gain` into `dst` from sample `at`, growing `dst` as needed.
void MixInto(Samples& dst, const Samples& src, std::size_t at, float gain = 1);
// Adds a mono voice into a stereo bus with an equal-power pan in [-1, 1].
void MixPanned(Stereo& dst, const Samples& src, std::size_t at, float gain, float pan);
Samples ToMono(const Stereo& s);

}  // namespace sfx
