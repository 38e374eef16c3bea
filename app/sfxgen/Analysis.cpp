/*
 * Measures sound samples and brings them to a wanted level. Measure reads loudness, peak and
 * offset from a mono buffer, and MeasureSeam judges how smoothly a buffer would loop by comparing
 * its wrap-around with its inner steps. FinishCue edits a cue in place and relies on Measure for
 * its final gain, while NormalisePeak scales a stereo pair. Nothing is kept between calls.
 */
#include "app/sfxgen/Analysis.h"

#include <algorithm>
#include <cmath>

namespace sfx {
namespace {

// Takes its own copy because nth_element reorders it. The index is rounded down: for 100 values
// and p 0.999 it is 98, the second largest.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

}  // namespace

Level Measure(const Samples& s, int rate) {
  Level l;
  if (s.empty()) return l;
  l.seconds = static_cast<double>(s.size()) / rate;
  double peak = 0, sum = 0, sumSq = 0;
  for (float v : s) {
    peak = std::max(peak, static_cast<double>(std::fabs(v)));
    sum += v;
    sumSq += static_cast<double>(v) * v;
    if (std::fabs(v) >= 1) ++l.clipped;
  }
  l.peakDb = GainToDb(peak);
  l.rmsDb = GainToDb(std::sqrt(sumSq / static_cast<double>(s.size())));
  l.dc = sum / static_cast<double>(s.size());
  auto window = std::max<std::size_t>(1, static_cast<std::size_t>(0.05 * rate));
  double run = 0, loud = 0;
  // Slides a 50 ms window along, adding the newest square and dropping the oldest. Until the
  // window is full the sum is divided by the samples seen so far, so a cue shorter than the window
  // is not measured too quiet.
  for (std::size_t i = 0; i < s.size(); ++i) {
    run += static_cast<double>(s[i]) * s[i];
    if (i >= window) run -= static_cast<double>(s[i - window]) * s[i - window];
    loud = std::max(loud, run / static_cast<double>(std::min(window, i + 1)));
  }
  l.loudDb = GainToDb(std::sqrt(std::max(0.0, loud)));
  l.first = s.front();
  l.last = s.back();
  return l;
}

Seam MeasureSeam(const Samples& x) {
  Seam seam;
  std::size_t n = x.size();
  if (n < 4) return seam;
  auto at = [&](std::size_t i) { return static_cast<double>(x[i % n]); };
  std::vector<double> steps, bends;
  steps.reserve(n);
  bends.reserve(n);
  for (std::size_t i = 1; i < n; ++i) steps.push_back(std::fabs(at(i) - at(i - 1)));
  for (std::size_t i = 1; i + 1 < n; ++i)
    bends.push_back(std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)));
  seam.step = std::fabs(at(0) - at(n - 1));
  // Bend is the change of slope at the two samples next to the seam. An end of 0.2, 0.3 running
  // into 0.4, 0.5 has a step of 0.1 and no bend.
  seam.bend = std::max(std::fabs(at(0) - 2 * at(n - 1) + at(n - 2)),
                       std::fabs(at(1) - 2 * at(0) + at(n - 1)));
  seam.stepP999 = Percentile(std::move(steps), 0.999);
  seam.bendP999 = Percentile(std::move(bends), 0.999);
  return seam;
}

void FinishCue(Samples& s, int rate, double loudDb, double ceilingDb, double maxSeconds) {
  if (s.empty()) return;
  // DC blocker: a one-pole high-pass near 20 Hz.
  double r = std::exp(-kTwoPi * 20 / rate), prevIn = 0, prevOut = 0;
  for (float& v : s) {
    double y = v - prevIn + r * prevOut;
    prevIn = v;
    prevOut = y;
    v = static_cast<float>(y);
  }
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) return;
  float floor = peak * DbToGain(-50);
  std::size_t end = std::min(s.size(), static_cast<std::size_t>(maxSeconds * rate));
  bool cut = end < s.size();
  while (end > 1 && std::fabs(s[end - 1]) < floor) --end;
  // The cut counts only if the trimming above removed nothing; otherwise the tail had already died
  // away and gets the short fade.
  cut = cut && end == static_cast<std::size_t>(maxSeconds * rate);
  s.resize(end);
  // A tail cut short is let go of gently, like a damped bell; one that has died away anyway
  // only needs its last few milliseconds smoothed.
  double fadeSeconds = cut ? std::clamp(0.25 * maxSeconds, 0.08, 0.4) : 0.015;
  auto fadeOut = std::min(s.size(), static_cast<std::size_t>(fadeSeconds * rate));
  for (std::size_t i = 0; i < fadeOut; ++i) {
    double k = static_cast<double>(i + 1) / static_cast<double>(fadeOut + 1);
    s[s.size() - 1 - i] *= static_cast<float>(std::sin(k * kPi / 2));
  }
  auto fadeIn = std::min(s.size(), static_cast<std::size_t>(0.001 * rate));
  for (std::size_t i = 0; i < fadeIn; ++i) s[i] *= static_cast<float>(i) / fadeIn;
  Level l = Measure(s, rate);
  // The smaller gain wins, so loudness gives way to the ceiling: if loudness asks for +6 dB and
  // the peak has room for +3, the cue gets +3. Measuring after the trim and fades keeps both
  // figures true to the finished cue.
  double gain = std::min(DbToGain(loudDb - l.loudDb), DbToGain(ceilingDb - l.peakDb));
  for (float& v : s) v *= static_cast<float>(gain);
}

void NormalisePeak(Stereo& s, double peakDb) {
  float peak = 0;
  for (float v : s.left) peak = std::max(peak, std::fabs(v));
  for (float v : s.right) peak = std::max(peak, std::fabs(v));
  if (peak <= 0) return;
  // One gain from the louder channel's peak serves both, which keeps the stereo balance.
  float gain = DbToGain(peakDb) / peak;
  for (float& v : s.left) v *= gain;
  for (float& v : s.right) v *= gain;
}

}  // namespace sfx
