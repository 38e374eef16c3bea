/*
 * Renders one note at a time into a new mono buffer. RenderVoice picks the generator; the struck
 * sounds hand a table of sine partials to Partials, while the others run a sample loop of their
 * own. Nothing is kept between calls: phases and filters start afresh and noise comes from the
 * note's seed, so equal notes give equal samples. A note's hz must be above 0, as several voices
 * divide by it.
 */
#include "app/sfxgen/Voices.h"

#include <algorithm>
#include <cmath>

#include "app/sfxgen/Biquad.h"
#include "app/sfxgen/Envelope.h"

namespace sfx {
namespace {

std::size_t Frames(double seconds, int rate) {
  return static_cast<std::size_t>(std::max(0.0, seconds) * rate) + 1;
}

// Partials above this are left out rather than folded back as aliases.
bool Audible(double hz, int rate) {
  return hz < 0.45 * rate;
}

// Sums decaying sine partials: ratio, amplitude and decay time constant of each.
struct Partial {
  double ratio, amp, decay;
};

Samples Partials(const Note& n, const Partial* parts, int count, double attack, int rate) {
  // Seven time constants of the slowest partial bring it down to e^-7, about -61 dB, so the buffer
  // may end there.
  double longest = 0;
  for (int k = 0; k < count; ++k) longest = std::max(longest, parts[k].decay);
  // A bell rings on past its held length, but is damped once it has been let go of for long.
  double ring = std::min(longest * 7, n.length + 2.5);
  Samples out(Frames(ring, rate), 0);
  for (int k = 0; k < count; ++k) {
    double hz = n.hz * parts[k].ratio;
    if (!Audible(hz, rate) || parts[k].amp <= 0) continue;
    double step = kTwoPi * hz / rate;
    for (std::size_t i = 0; i < out.size(); ++i) {
      double t = static_cast<double>(i) / rate;
      // The ramp makes each partial start from 0. An attack of 0 would turn the first sample into
      // 0 / 0.
      double env = std::exp(-t / parts[k].decay) * std::min(1.0, t / attack);
      // A second decay sets in 0.25 s after the release. At the cap of length + 2.5 s it has run
      // for nine time constants, so the cut leaves about 0.0001 of the level.
      if (t > n.length + 0.25) env *= std::exp(-(t - n.length - 0.25) / 0.25);
      out[i] += static_cast<float>(parts[k].amp * env * std::sin(step * i));
    }
  }
  for (auto& v : out) v *= n.velocity;
  return out;
}

Samples Bell(const Note& n, int rate) {
  // Higher notes ring shorter: the time constant is 1.1 s at 440 Hz and about 0.89 s at 880 Hz.
  // The fundamental ignores brightness, so brightness 0 leaves a plain sine.
  double tau = std::clamp(1.1 * std::pow(440 / n.hz, 0.3), 0.25, 2.0);
  double b = n.brightness;
  const Partial parts[] = {{1, 1, tau},
                           {2.0, 0.18 * b, tau * 0.6},
                           {2.76, 0.42 * b, tau * 0.45},
                           {5.40, 0.22 * b, tau * 0.25},
                           {8.93, 0.09 * b, tau * 0.14}};
  return Partials(n, parts, 5, 0.0015, rate);
}

Samples Glass(const Note& n, int rate) {
  double tau = std::clamp(0.6 * std::pow(880 / n.hz, 0.25), 0.15, 1.2);
  const Partial parts[] = {
      {1, 1, tau}, {2.0, 0.12 * n.brightness, tau * 0.5}, {3.0, 0.05 * n.brightness, tau * 0.3}};
  Samples out = Partials(n, parts, 3, 0.002, rate);
  for (std::size_t i = 0; i < out.size(); ++i)  // a slight shimmer
    out[i] *= static_cast<float>(1 - 0.12 * (0.5 - 0.5 * std::cos(kTwoPi * 6.5 * i / rate)));
  return out;
}

Samples Marimba(const Note& n, int rate) {
  double tau = std::clamp(0.4 * std::sqrt(440 / n.hz), 0.08, 0.7);
  double b = n.brightness;
  const Partial parts[] = {{1, 1, tau}, {3.93, 0.3 * b, tau / 4}, {9.2, 0.1 * b, tau / 10}};
  Samples out = Partials(n, parts, 3, 0.001, rate);
  // The mallet's knock.
  Noise noise(n.seed);
  Biquad knock(Biquad::Kind::BandPass, std::min(n.hz * 3, 0.4 * rate), 1.5, rate);
  // The burst fades in a straight line over 6 ms, 133 frames at 22050 Hz. It is added after
  // Partials has applied the velocity, so it needs that factor itself.
  std::size_t len = Frames(0.006, rate);
  for (std::size_t i = 0; i < len && i < out.size(); ++i) {
    double env = 1 - static_cast<double>(i) / len;
    out[i] += static_cast<float>(0.25 * b * n.velocity * env * knock.Process(noise.Next()));
  }
  return out;
}

Samples Pluck(const Note& n, int rate) {
  double t60 = std::clamp(1.6 * std::pow(220 / n.hz, 0.5), 0.25, 3.0);
  double period = rate / n.hz;
  auto len = static_cast<std::size_t>(std::max(2.0, std::floor(period)));
  double frac = period - len;
  std::vector<float> line(len + 1, 0);
  Noise noise(n.seed);
  // A softer pick: noise through a low-pass that opens with brightness.
  Biquad pick(Biquad::Kind::LowPass, std::min(n.hz * 6 * n.brightness, 0.45 * rate), 0.7, rate);
  for (auto& v : line) v = pick.Process(noise.Next());
  // Each pass round the line loses this factor, so about t60 * hz passes add up to 10^-3, or -60
  // dB: at 220 Hz, 1.6 s is 352 passes of 0.981 each. The averaging in the loop takes more from
  // the high frequencies, so the tone darkens as it rings.
  double loss = std::pow(10.0, -3.0 / (t60 * n.hz));
  double ring = std::min(t60, n.length + 0.4);
  Samples out(Frames(ring + 0.05, rate), 0);
  std::size_t at = 0;
  float prev = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    std::size_t next = (at + 1) % line.size();
    float y = static_cast<float>(line[at] * (1 - frac) + line[next] * frac);
    float avg = static_cast<float>(0.5 * (y + prev) * loss);
    prev = y;
    // The slot may be overwritten only now that y has been read from it; otherwise the new value
    // would come back without the delay.
    line[at] = avg;
    at = next;
    double t = static_cast<double>(i) / rate;
    // The fade runs from 0.05 s before ring to 0.05 s after it, five time constants, which leaves
    // under 1% at the last sample.
    double damp = t > ring - 0.05 ? std::exp(-(t - ring + 0.05) / 0.02) : 1;
    out[i] = static_cast<float>(y * damp * n.velocity);
  }
  // The loop's filling starts from noise; ease it in over a millisecond.
  for (std::size_t i = 0; i < out.size() && i < Frames(0.001, rate); ++i)
    out[i] *= static_cast<float>(i) / Frames(0.001, rate);
  return out;
}

Samples EPiano(const Note& n, int rate) {
  double tau = std::clamp(1.6 * std::pow(262 / n.hz, 0.4), 0.3, 3.0);
  Envelope amp(0.003, tau, 0, 0.25);
  Samples out(Frames(std::min(amp.End(n.length), tau * 7), rate), 0);
  double b = n.brightness;
  bool tine = Audible(n.hz * 14, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double index = b * (1.6 * std::exp(-t / 0.3) + 0.3);
    double mod = index * std::sin(kTwoPi * n.hz * t);
    if (tine) mod += 0.5 * b * std::exp(-t / 0.015) * std::sin(kTwoPi * n.hz * 14 * t);
    double v = std::sin(kTwoPi * n.hz * t + mod);
    out[i] = static_cast<float>(v * amp.At(t, n.length) * n.velocity);
  }
  return out;
}

Samples Pad(const Note& n, int rate) {
  Envelope amp(0.7, 0, 1, 1.1, 2);
  Samples out(Frames(amp.End(n.length), rate), 0);
  Noise noise(n.seed);
  const double detune[] = {-0.0042, 0.0, 0.0039};  // about ±7 cents
  double phase[3];
  // Random starting phases keep the saws from jumping together at the onset. The draws come from
  // the seed in a fixed order, so adding one before these changes how existing notes sound.
  for (double& p : phase) p = noise.Range(0, 1);
  double sub = noise.Range(0, 1);
  Biquad lp(Biquad::Kind::LowPass, 700 * n.brightness, 0.6, rate);
  Biquad lp2(Biquad::Kind::LowPass, 1400 * n.brightness, 0.5, rate);
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = 0;
    for (int k = 0; k < 3; ++k) {
      double hz = n.hz * (1 + detune[k]);
      v += SawAt(phase[k], hz / rate);
      phase[k] = Advance(phase[k], hz, rate);
    }
    v = v / 3 + 0.35 * SineAt(sub);
    sub = Advance(sub, n.hz / 2, rate);
    out[i] = static_cast<float>(lp2.Process(lp.Process(static_cast<float>(v))) *
                                amp.At(t, n.length) * n.velocity);
  }
  return out;
}

// Brightness and seed have no effect here: the filter stays at 500 Hz and there is no noise. The
// second harmonic is read from the fundamental's own phase, so the two cannot drift apart.
Samples Bass(const Note& n, int rate) {
  Envelope amp(0.008, 0.6, 0.65, 0.12);
  Samples out(Frames(amp.End(n.length), rate), 0);
  Biquad lp(Biquad::Kind::LowPass, 500, 0.7, rate);
  double p = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v = SineAt(p) + 0.22 * SineAt(std::fmod(2 * p, 1.0)) + 0.12 * TriangleAt(p);
    p = Advance(p, n.hz, rate);
    out[i] =
        static_cast<float>(lp.Process(static_cast<float>(v)) * amp.At(t, n.length) * n.velocity);
  }
  return out;
}

Samples Flute(const Note& n, int rate) {
  Envelope amp(0.05, 0.5, 0.85, 0.18, 1.5);
  Samples out(Frames(amp.End(n.length), rate), 0);
  Noise noise(n.seed);
  Biquad breath(Biquad::Kind::BandPass, std::min(n.hz * 2.5, 0.4 * rate), 2, rate);
  double p = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    // The vibrato comes in only on held notes.
    double depth = 0.0035 * std::clamp((t - 0.25) / 0.3, 0.0, 1.0);
    // The swing is nil up to 0.25 s and reaches its full 0.35% at 0.55 s. Because hz moves, the
    // phase is summed step by step; using hz * t would make the pitch swing grow with time.
    double hz = n.hz * (1 + depth * std::sin(kTwoPi * 5.2 * t));
    double v = SineAt(p) + 0.2 * SineAt(std::fmod(2 * p, 1.0)) * n.brightness +
               0.07 * SineAt(std::fmod(3 * p, 1.0)) * n.brightness;
    p = Advance(p, hz, rate);
    double puff = 0.05 + 0.25 * std::exp(-t / 0.05);
    v += puff * breath.Process(noise.Next());
    out[i] = static_cast<float>(v * amp.At(t, n.length) * n.velocity);
  }
  return out;
}

Samples Brass(const Note& n, int rate) {
  Envelope amp(0.03, 0.3, 0.8, 0.15);
  Samples out(Frames(amp.End(n.length), rate), 0);
  Noise noise(n.seed);
  double p1 = noise.Range(0, 1), p2 = noise.Range(0, 1);
  Biquad lp;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double scoop = 1 - 0.017 * std::exp(-t / 0.015);  // starts a little flat, as players do
    double hz = n.hz * scoop;
    double v = 0.5 * (SawAt(p1, hz * 1.0023 / rate) + SawAt(p2, hz * 0.9977 / rate));
    p1 = Advance(p1, hz * 1.0023, rate);
    p2 = Advance(p2, hz * 0.9977, rate);
    // The cutoff starts at 3.5 times the pitch, opens over 40 ms and sinks back. With brightness 1
    // the factor is about 5.3 at t = 0.04; a brightness below 0.58 makes it dip under 3.5 instead.
    double open = 3.5 + (6 * n.brightness - 3.5) * std::exp(-t / 0.12) * std::min(1.0, t / 0.04);
    // Setting the filter every 16 samples saves work, and i = 0 is among them, so it is set before
    // its first sample.
    if ((i & 15) == 0) lp.Set(Biquad::Kind::LowPass, n.hz * open, 1.1, rate);
    out[i] =
        static_cast<float>(lp.Process(static_cast<float>(v)) * amp.At(t, n.length) * n.velocity);
  }
  return out;
}

}  // namespace

// A value outside the enum gives an empty buffer. Having no default lets compilers warn when a new
// voice lacks a case.
Samples RenderVoice(Voice voice, const Note& note, int rate) {
  switch (voice) {
    case Voice::Bell:
      return Bell(note, rate);
    case Voice::Marimba:
      return Marimba(note, rate);
    case Voice::Pluck:
      return Pluck(note, rate);
    case Voice::EPiano:
      return EPiano(note, rate);
    case Voice::Pad:
      return Pad(note, rate);
    case Voice::Bass:
      return Bass(note, rate);
    case Voice::Flute:
      return Flute(note, rate);
    case Voice::Brass:
      return Brass(note, rate);
    case Voice::Glass:
      return Glass(note, rate);
  }
  return {};
}

}  // namespace sfx
