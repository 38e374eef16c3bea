#include "app/sfxgen/Cues.h"

#include <algorithm>
#include <cmath>

#include "app/sfxgen/Biquad.h"
#include "app/sfxgen/Echo.h"
#include "app/sfxgen/Sequencer.h"
#include "app/sfxgen/Voices.h"

// Tonal cues stay in F major, the music's key, so a cue never clashes with what plays under it.
namespace sfx {
namespace {

std::size_t Frames(double seconds, int rate) {
  return static_cast<std::size_t>(seconds * rate) + 1;
}

Event At(double start, Voice voice, const char* note, double length, float gain,
         double brightness = 1, float send = 0.5f, std::uint32_t seed = 1) {
  Event e;
  e.start = start;
  e.voice = voice;
  e.note.hz = NoteHz(note);
  e.note.length = length;
  e.note.brightness = brightness;
  e.note.seed = seed;
  e.gain = gain;
  e.send = send;
  return e;
}

ReverbSettings Room(double decay, double damping = 0.35, double preDelay = 0.012) {
  ReverbSettings r;
  r.decaySeconds = decay;
  r.damping = damping;
  r.preDelay = preDelay;
  return r;
}

// A sine whose pitch follows `hz(t)`, under an envelope `amp(t)`.
template <class Hz, class Amp>
Samples Sweep(double seconds, int rate, Hz hz, Amp amp) {
  Samples out(Frames(seconds, rate));
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    out[i] = static_cast<float>(amp(t) * SineAt(phase));
    phase = Advance(phase, hz(t), rate);
  }
  return out;
}

// Noise through a band-pass whose centre follows `hz(t)`, under `amp(t)`.
template <class Hz, class Amp>
Samples NoiseBand(double seconds, int rate, std::uint32_t seed, double q, Hz hz, Amp amp) {
  Samples out(Frames(seconds, rate));
  Noise noise(seed);
  Biquad band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    if ((i & 7) == 0) band.Set(Biquad::Kind::BandPass, hz(t), q, rate);
    out[i] = static_cast<float>(amp(t) * band.Process(noise.Next()));
  }
  return out;
}

double Rise(double t, double attack) {
  return std::clamp(t / attack, 0.0, 1.0);
}

// A button: a short woody tick, a touch of click on top and a little low body.
Samples Click(int rate) {
  Sequencer seq(rate);
  seq.AddSamples(0,
                 Sweep(
                     0.09, rate, [](double t) { return 700 + 1500 * std::exp(-t / 0.004); },
                     [](double t) { return Rise(t, 0.0004) * std::exp(-t / 0.012); }),
                 1, 0, 0.3f);
  seq.AddSamples(0,
                 Sweep(
                     0.09, rate, [](double) { return 320.0; },
                     [](double t) { return 0.5 * Rise(t, 0.001) * std::exp(-t / 0.018); }),
                 1, 0, 0.2f);
  seq.AddSamples(0,
                 NoiseBand(
                     0.02, rate, 11, 1.2, [](double) { return 4000.0; },
                     [](double t) { return 0.8 * std::exp(-t / 0.0015); }),
                 1, 0, 0.2f);
  seq.SetRoom(Room(0.25, 0.5), 0.12f);
  return ToMono(seq.RenderOnce(0.02));
}

// A coil lifting off the board: a rising bubble pop, then the thread's short zip.
Samples TapCoil(int rate) {
  Sequencer seq(rate);
  auto popHz = [](double t) { return 380 * std::pow(2.5, std::min(t / 0.03, 1.0)); };
  seq.AddSamples(
      0, Sweep(0.3, rate, popHz, [](double t) { return Rise(t, 0.001) * std::exp(-t / 0.045); }), 1,
      0, 0.3f);
  seq.AddSamples(0,
                 Sweep(
                     0.3, rate, [&](double t) { return 2 * popHz(t); },
                     [](double t) { return 0.15 * Rise(t, 0.001) * std::exp(-t / 0.03); }),
                 1, 0, 0.3f);
  seq.AddSamples(0,
                 NoiseBand(
                     0.01, rate, 21, 1.5, [](double) { return 2500.0; },
                     [](double t) { return 0.5 * std::exp(-t / 0.001); }),
                 1, 0, 0.1f);
  seq.AddSamples(0.03,
                 NoiseBand(
                     0.16, rate, 22, 3, [](double t) { return 2000 + 3000 * t / 0.16; },
                     [](double t) { return 0.35 * Rise(t, 0.03) * std::sin(kPi * t / 0.16); }),
                 1, 0, 0.4f);
  seq.SetRoom(Room(0.4), 0.15f);
  return ToMono(seq.RenderOnce(0.02));
}

// Three coils becoming one: a quick rising marimba triad landing on a soft warm chord.
Samples MergeCoil(int rate) {
  Sequencer seq(rate);
  const char* run[] = {"F5", "A5", "C6"};
  for (int i = 0; i < 3; ++i)
    seq.Add(At(0.045 * i, Voice::Marimba, run[i], 0.3, 0.7f + 0.1f * i, 1, 0.4f, 30 + i));
  for (const char* n : {"F4", "A4", "C5", "F5"})
    seq.Add(At(0.13, Voice::EPiano, n, 0.25, 0.22f, 0.8, 0.5f));
  seq.Add(At(0.13, Voice::Pluck, "F3", 0.3, 0.35f, 0.7, 0.3f, 33));
  seq.Add(At(0.13, Voice::Glass, "F7", 0.2, 0.1f, 1, 0.6f));
  seq.SetRoom(Room(0.9), 0.2f);
  return ToMono(seq.RenderOnce(0.05));
}

// A reward: a bright bell arpeggio up the F major chord, held, with glitter falling round it.
Samples Completion(int rate) {
  Sequencer seq(rate);
  const char* run[] = {"F5", "A5", "C6", "F6"};
  for (int i = 0; i < 4; ++i)
    seq.Add(At(0.07 * i, Voice::Bell, run[i], 1.2, 0.6f + 0.1f * i, 1.1, 0.4f));
  for (const char* n : {"A5", "C6", "F6"}) seq.Add(At(0.28, Voice::Glass, n, 0.9, 0.25f));
  Noise pick(41);
  const char* glitter[] = {"F6", "G6", "A6", "C7", "D7", "F7"};
  for (int i = 0; i < 10; ++i) {
    const char* n = glitter[static_cast<int>(pick.Range(0, 5.99f))];
    seq.Add(At(0.25 + 0.065 * i + pick.Range(0, 0.02f), Voice::Glass, n, 0.15, 0.12f - 0.008f * i,
               1, 0.7f));
  }
  seq.SetRoom(Room(1.3, 0.3), 0.3f);
  return ToMono(seq.RenderOnce(0.05));
}

// Coins arriving in the wallet: the classic two-note chime, a fourth up, with a glint.
Samples CoinCollect(int rate) {
  Sequencer seq(rate);
  seq.Add(At(0, Voice::Bell, "C6", 0.07, 0.8f, 1.3, 0.3f));
  seq.Add(At(0.075, Voice::Bell, "F6", 0.5, 1.0f, 1.3, 0.3f));
  seq.Add(At(0.075, Voice::Glass, "C7", 0.3, 0.2f, 1, 0.4f));
  seq.SetRoom(Room(0.6, 0.3), 0.15f);
  return ToMono(seq.RenderOnce(0.05));
}

// One coin or star landing: a single bright ting.
Samples SingleCoin(int rate) {
  Sequencer seq(rate);
  seq.Add(At(0, Voice::Bell, "A6", 0.3, 1.0f, 1.2, 0.3f));
  seq.Add(At(0, Voice::Glass, "A7", 0.15, 0.12f, 1, 0.3f));
  seq.SetRoom(Room(0.5, 0.3), 0.12f);
  return ToMono(seq.RenderOnce(0.03));
}

// A star: a high glassy twinkle with a trailing echo.
Samples Star(int rate) {
  Sequencer seq(rate);
  seq.Add(At(0, Voice::Glass, "A6", 0.5, 0.8f, 1.2, 0.4f));
  seq.Add(At(0.06, Voice::Glass, "D7", 0.5, 0.9f, 1.2, 0.4f));
  seq.Add(At(0.06, Voice::Bell, "D6", 0.4, 0.2f, 0.8, 0.3f));
  seq.SetRoom(Room(1.0, 0.3), 0.2f);
  Samples dry = ToMono(seq.RenderOnce(0.05));
  return Echo(0.11, 0.35, 0.5, rate).Process(dry, 0.3);
}

// Thread starting to weave: a quick run up the pentatonic scale over a rising zip.
Samples StartThread(int rate) {
  Sequencer seq(rate);
  const char* run[] = {"F6", "G6", "A6", "C7", "D7", "F7", "G7", "A7"};
  for (int i = 0; i < 8; ++i)
    seq.Add(At(0.045 * i, Voice::Glass, run[i], 0.12, 0.7f - 0.05f * i, 1, 0.5f));
  seq.AddSamples(0,
                 NoiseBand(
                     0.4, rate, 51, 4, [](double t) { return 1500 + 5000 * t / 0.4; },
                     [](double t) { return 0.25 * std::sin(kPi * t / 0.4); }),
                 1, 0, 0.5f);
  seq.SetRoom(Room(0.9, 0.3), 0.2f);
  Samples dry = ToMono(seq.RenderOnce(0.05));
  return Echo(0.09, 0.3, 0.5, rate).Process(dry, 0.25);
}

// The level won: a brass call up the F major chord onto a held chord, a timpani stroke under
// it and a bell sparkle over it.
Samples Win(int rate) {
  Sequencer seq(rate);
  const char* call[] = {"C5", "F5", "A5"};
  for (int i = 0; i < 3; ++i) seq.Add(At(0.12 * i, Voice::Brass, call[i], 0.09, 0.55f, 1, 0.3f));
  seq.Add(At(0.36, Voice::Brass, "C6", 0.95, 0.6f, 1.1, 0.35f, 61));
  for (const char* n : {"F4", "A4", "C5", "F5"})
    seq.Add(At(0.36, Voice::Brass, n, 0.95, 0.3f, 0.8, 0.4f, NoteNumber(n)));
  seq.Add(At(0.36, Voice::Bass, "F2", 0.9, 0.6f, 1, 0.1f));
  // Timpani: a low thud that drops in pitch.
  seq.AddSamples(0.36,
                 Sweep(
                     1.0, rate, [](double t) { return 87 + 25 * std::exp(-t / 0.03); },
                     [](double t) { return Rise(t, 0.002) * std::exp(-t / 0.25); }),
                 0.6f, 0, 0.2f);
  // A soft cymbal wash.
  seq.AddSamples(0.36,
                 NoiseBand(
                     1.4, rate, 62, 0.7, [](double) { return 7000.0; },
                     [](double t) { return 0.12 * Rise(t, 0.01) * std::exp(-t / 0.4); }),
                 1, 0, 0.4f);
  const char* sparkle[] = {"F6", "A6", "C7", "F7"};
  for (int i = 0; i < 4; ++i)
    seq.Add(At(0.45 + 0.06 * i, Voice::Bell, sparkle[i], 0.6, 0.18f, 1, 0.5f));
  seq.SetRoom(Room(1.6, 0.35, 0.02), 0.28f);
  return ToMono(seq.RenderOnce(0.05));
}

// The level lost: a muted horn falling by half steps, each note opening like a "wah", the
// last one sagging with a slow vibrato. Sad but soft.
Samples FailedLevels(int rate) {
  struct Step {
    double start, length;
    const char* note;
  };
  const Step steps[] = {{0, 0.26, "G4"}, {0.3, 0.26, "F#4"}, {0.6, 0.26, "F4"}, {0.9, 0.8, "E4"}};
  Samples mix(Frames(2.0, rate), 0);
  for (const Step& s : steps) {
    bool last = &s == &steps[3];
    double f0 = NoteHz(s.note);
    double total = s.length + 0.25;
    Samples voice(Frames(total, rate));
    Biquad lp;
    double p1 = 0, p2 = 0.37;
    for (std::size_t i = 0; i < voice.size(); ++i) {
      double t = static_cast<double>(i) / rate;
      double hz = f0;
      if (last)
        hz *= (1 - 0.03 * std::clamp((t - 0.2) / 0.6, 0.0, 1.0)) *
              (1 + 0.012 * std::sin(kTwoPi * 5 * t) * Rise(t, 0.2));
      double v = 0.5 * (SawAt(p1, hz / rate) + SawAt(p2, hz * 1.003 / rate));
      p1 = Advance(p1, hz, rate);
      p2 = Advance(p2, hz * 1.003, rate);
      double wah = 1.3 + 2.7 * Rise(t, 0.12);
      if ((i & 15) == 0) lp.Set(Biquad::Kind::LowPass, f0 * wah, 2.0, rate);
      double env = Rise(t, 0.03) * (t < s.length ? 1 : std::exp(-(t - s.length) / 0.06));
      if (last) env *= std::exp(-t / 0.9);
      voice[i] = static_cast<float>(lp.Process(static_cast<float>(v)) * env);
    }
    MixInto(mix, voice, static_cast<std::size_t>(s.start * rate));
  }
  Sequencer seq(rate);
  seq.AddSamples(0, std::move(mix), 1, 0, 0.35f);
  seq.SetRoom(Room(1.0, 0.5), 0.2f);
  return ToMono(seq.RenderOnce(0.05));
}

// A panel sliding in or out: a soft airy swish that lands with a small round knock.
Samples NewOpenPanel(int rate) {
  Sequencer seq(rate);
  seq.AddSamples(
      0,
      NoiseBand(
          0.28, rate, 71, 1.2, [](double t) { return 500 + 2000 * t / 0.28; },
          [](double t) { return 0.8 * std::pow(std::sin(kPi * std::min(t / 0.28, 1.0)), 1.5); }),
      1, 0, 0.3f);
  seq.AddSamples(0.16,
                 Sweep(
                     0.2, rate, [](double t) { return 120 + 60 * std::exp(-t / 0.02); },
                     [](double t) { return 0.35 * Rise(t, 0.003) * std::exp(-t / 0.05); }),
                 1, 0, 0.2f);
  seq.Add(At(0.14, Voice::Marimba, "F5", 0.2, 0.12f, 0.8, 0.3f));
  seq.SetRoom(Room(0.5), 0.12f);
  return ToMono(seq.RenderOnce(0.03));
}

// The win panel's applause: a handful of people clapping, thinning out.
Samples CompletionClap(int rate) {
  Samples mix(Frames(2.2, rate), 0);
  Noise rnd(81);
  const int people = 9;
  for (int p = 0; p < people; ++p) {
    double rateHz = rnd.Range(3.8f, 5.2f);
    double t = rnd.Range(0, 0.12f);
    double stop = rnd.Range(1.1f, 1.7f);
    double centre = rnd.Range(900, 1800);
    float loud = rnd.Range(0.6f, 1.0f);
    for (int c = 0; t < stop; ++c) {
      // One clap: a few fast reflections between the palms, the last ringing a little longer.
      float fade = static_cast<float>(std::clamp(1.3 - t / stop, 0.0, 1.0));
      double burst = 0;
      for (int b = 0; b < 3; ++b) {
        bool body = b == 2;
        double len = body ? 0.06 : 0.02;
        Samples s = NoiseBand(
            len, rate, 1000 * p + 10 * c + b, 1.4,
            [&](double) { return centre * (body ? 0.8 : 1.0); },
            [&](double u) { return std::exp(-u / (body ? 0.012 : 0.004)); });
        MixInto(mix, s, static_cast<std::size_t>((t + burst) * rate), loud * fade);
        burst += rnd.Range(0.004f, 0.009f);
      }
      t += 1 / rateHz * rnd.Range(0.85f, 1.15f);
    }
  }
  Sequencer seq(rate);
  seq.AddSamples(0, std::move(mix), 1, 0, 0.4f);
  seq.SetRoom(Room(0.8, 0.4), 0.25f);
  return ToMono(seq.RenderOnce(0.05));
}

}  // namespace

const std::vector<CueRecipe>& Cues() {
  static const std::vector<CueRecipe> cues = {
      {"Click", "button: short woody tick", -17, 0.12, &Click},
      {"CoinCollect", "coins in the wallet: two-note chime", -13, 0.8, &CoinCollect},
      {"Completion", "reward: bell arpeggio with glitter", -13, 1.5, &Completion},
      {"Win", "level won: brass fanfare onto F major", -11, 2.4, &Win},
      {"FailedLevels", "level lost: falling muted horn", -14, 2.0, &FailedLevels},
      {"NewOpenPanel", "panel in or out: soft swish", -17, 0.45, &NewOpenPanel},
      {"TapCoil", "coil picked: bubble pop and thread zip", -14, 0.3, &TapCoil},
      {"MergeCoil", "three merge: rising triad onto a warm chord", -13, 0.8, &MergeCoil},
      {"StartThread", "weave starts: pentatonic sparkle run", -15, 1.0, &StartThread},
      {"completionClap", "win panel: applause", -14, 2.0, &CompletionClap},
      {"Star", "star: glassy twinkle with echo", -15, 1.0, &Star},
      {"SingleCoin", "star lands: single bright ting", -14, 0.6, &SingleCoin},
  };
  return cues;
}

}  // namespace sfx
