#include "app/sfxgen/Sequencer.h"

#include <algorithm>
#include <cmath>

namespace sfx {

void Sequencer::AddSamples(double start, Samples s, float gain, float pan, float send) {
  placed_.push_back({start, std::move(s), gain, pan, send});
}

void Sequencer::Mix(Stereo& dry, Stereo& send, double period) const {
  auto place = [&](double start, const Samples& s, float gain, float pan, float toRoom) {
    // In a loop, a note nudged before the start belongs at the end; otherwise at 0.
    if (period > 0) start -= std::floor(start / period) * period;
    auto at = static_cast<std::size_t>(std::llround(std::max(0.0, start) * rate_));
    MixPanned(dry, s, at, gain, pan);
    if (toRoom > 0) MixPanned(send, s, at, gain * toRoom, pan);
  };
  for (const Event& e : events_)
    place(e.start, RenderVoice(e.voice, e.note, rate_), e.gain, e.pan, e.send);
  for (const Placed& p : placed_) place(p.start, p.samples, p.gain, p.pan, p.send);
  send.Resize(std::max(send.Size(), dry.Size()));
  dry.Resize(send.Size());
}

Stereo Sequencer::RenderOnce(double extra) const {
  Stereo dry, send;
  Mix(dry, send, 0);
  std::size_t length =
      dry.Size() +
      static_cast<std::size_t>((wet_ > 0 ? room_.decaySeconds + room_.preDelay : 0) * rate_ +
                               extra * rate_);
  dry.Resize(length);
  send.Resize(length);
  if (wet_ > 0) {
    Stereo wet = Reverb(room_, rate_).Process(send);
    for (std::size_t i = 0; i < length; ++i) {
      dry.left[i] += wet.left[i] * wet_;
      dry.right[i] += wet.right[i] * wet_;
    }
  }
  return dry;
}

Stereo Sequencer::RenderLoop(double period) const {
  auto n = static_cast<std::size_t>(std::llround(period * rate_));
  Stereo dry, send;
  Mix(dry, send, period);
  // Fold everything past the end (and the odd event placed past it) back onto the start.
  auto fold = [n](const Stereo& s) {
    Stereo out;
    out.Resize(n);
    for (std::size_t i = 0; i < s.Size(); ++i) {
      out.left[i % n] += s.left[i];
      out.right[i % n] += s.right[i];
    }
    return out;
  };
  Stereo out = fold(dry);
  if (wet_ > 0) {
    // Two turns through the room: the second starts with the first's tail, as in a loop that
    // has been playing for a while.
    Stereo folded = fold(send), twice;
    twice.Resize(2 * n);
    for (std::size_t i = 0; i < 2 * n; ++i) {
      twice.left[i] = folded.left[i % n];
      twice.right[i] = folded.right[i % n];
    }
    Stereo wet = Reverb(room_, rate_).Process(twice);
    for (std::size_t i = 0; i < n; ++i) {
      out.left[i] += wet.left[n + i] * wet_;
      out.right[i] += wet.right[n + i] * wet_;
    }
  }
  return out;
}

}  // namespace sfx
