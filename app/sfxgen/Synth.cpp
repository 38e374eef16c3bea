/*
 * Turns phases, pitches and levels into numbers and adds finished sounds into growing buffers. The
 * oscillators keep no state: the caller holds the phase, steps it with Advance and passes it in,
 * so one phase can feed several waves. The mixers add to what is already there, which lets many
 * sounds overlap in one bus.
 */
#include "app/sfxgen/Synth.h"

#include <algorithm>
#include <cctype>

namespace sfx {

double MidiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Starts from the letter's semitone, moves it by one for each sharp or flat, then adds the octave,
// which must be a single last digit. "Bb3" gives 11 - 1 + 12 * 4 = 58; "C10" and "C-1" return -1.
int NoteNumber(std::string_view name) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return -1;
  int n = kSemitone[letter - 'A'];
  std::size_t i = 1;
  for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) n += name[i] == '#' ? 1 : -1;
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
  int octave = name[i] - '0';
  return 12 * (octave + 1) + n;
}

float DbToGain(double db) {
  return static_cast<float>(std::pow(10.0, db / 20.0));
}
double GainToDb(double gain) {
  return gain > 1e-12 ? 20.0 * std::log10(gain) : -240.0;
}

float SineAt(double phase) {
  return static_cast<float>(std::sin(kTwoPi * phase));
}

float TriangleAt(double phase) {
  return static_cast<float>(phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase);
}

namespace {

// The polyBLEP residual that rounds off a jump of height 2 at phase 0.
double Blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

float SawAt(double phase, double dt) {
  // At phase 0 this is -1 + 1 = 0, and just below phase 1 it is 1 - 1 = 0, so the wrap has no
  // step.
  return static_cast<float>(2 * phase - 1 - Blep(phase, dt));
}

float SquareAt(double phase, double dt) {
  double v = phase < 0.5 ? 1 : -1;
  double shifted = phase + 0.5;
  shifted -= std::floor(shifted);
  return static_cast<float>(v + Blep(phase, dt) - Blep(shifted, dt));
}

void MixInto(Samples& dst, const Samples& src, std::size_t at, float gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size());
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

void MixPanned(Stereo& dst, const Samples& src, std::size_t at, float gain, float pan) {
  // Pan 0 gives both sides a gain of 1, hard left gives 1.414 and 0; the squares sum to 2 either
  // way.
  double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;
  float gl = gain * static_cast<float>(std::cos(angle) * std::sqrt(2.0));
  float gr = gain * static_cast<float>(std::sin(angle) * std::sqrt(2.0));
  if (dst.Size() < at + src.size()) dst.Resize(at + src.size());
  for (std::size_t i = 0; i < src.size(); ++i) {
    dst.left[at + i] += src[i] * gl;
    dst.right[at + i] += src[i] * gr;
  }
}

Samples ToMono(const Stereo& s) {
  Samples out(s.Size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (s.left[i] + s.right[i]);
  return out;
}

}  // namespace sfx
