#include "app/sfxgen/Reverb.h"

#include <cmath>

#include "app/sfxgen/Biquad.h"

namespace sfx {
namespace {

// Mutually prime-ish lengths in milliseconds, chosen by ear-free rule of thumb: spread between
// 25 and 40 ms so the echo density builds quickly without a flutter.
constexpr double kCombMs[] = {25.31, 26.93, 28.97, 30.71, 32.29, 33.83, 35.77, 37.43};
constexpr double kPassMs[] = {5.03, 1.71, 0.61};
constexpr double kRightSpreadMs = 0.53;

}  // namespace

float Reverb::Comb::Run(float x) {
  float y = line[at];
  store = y * (1 - damp) + store * damp;
  line[at] = x + store * feedback;
  if (++at == line.size()) at = 0;
  return y;
}

float Reverb::AllPass::Run(float x) {
  constexpr float g = 0.5f;
  float delayed = line[at];
  float v = x + delayed * g;
  line[at] = v;
  if (++at == line.size()) at = 0;
  return delayed - v * g;
}

float Reverb::Side::Run(float x) {
  float sum = 0;
  for (auto& c : combs) sum += c.Run(x);
  sum /= static_cast<float>(combs.size());
  for (auto& p : passes) sum = p.Run(sum);
  return sum;
}

Reverb::Reverb(const ReverbSettings& settings, int rate) : settings_(settings), rate_(rate) {
  for (int side = 0; side < 2; ++side) {
    Side& s = side == 0 ? left_ : right_;
    double spread = side == 0 ? 0 : kRightSpreadMs;
    for (double ms : kCombMs) {
      Comb c;
      double seconds = (ms + spread) / 1000;
      c.line.assign(static_cast<std::size_t>(seconds * rate) + 1, 0);
      // Each pass round the loop loses its share of 60 dB over the decay time.
      c.feedback = static_cast<float>(std::pow(10.0, -3 * seconds / settings.decaySeconds));
      c.damp = static_cast<float>(settings.damping);
      s.combs.push_back(std::move(c));
    }
    for (double ms : kPassMs) {
      AllPass p;
      p.line.assign(static_cast<std::size_t>((ms + spread / 3) / 1000 * rate) + 1, 0);
      s.passes.push_back(std::move(p));
    }
  }
}

Stereo Reverb::Process(const Stereo& in) {
  Stereo out;
  out.Resize(in.Size());
  std::size_t pre = static_cast<std::size_t>(settings_.preDelay * rate_);
  Biquad cutL(Biquad::Kind::HighPass, settings_.lowCut, 0.7, rate_);
  Biquad cutR(Biquad::Kind::HighPass, settings_.lowCut, 0.7, rate_);
  // The combs' gain grows with the decay time; this keeps the wet level roughly even.
  float level = static_cast<float>(0.9 / std::sqrt(1 + settings_.decaySeconds));
  for (std::size_t i = 0; i < in.Size(); ++i) {
    float l = i >= pre ? cutL.Process(in.left[i - pre]) : 0;
    float r = i >= pre ? cutR.Process(in.right[i - pre]) : 0;
    out.left[i] = left_.Run(l) * level;
    out.right[i] = right_.Run(r) * level;
  }
  return out;
}

}  // namespace sfx
