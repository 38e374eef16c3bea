#pragma once
// A timeline of tweens, callbacks and pauses that plays as one tween:
//
//   auto seq = engine::Sequence::Create(coin);
//   seq.Then(engine::TweenLocalMove(t, a, 0.3f)).With(engine::TweenScale(t, 0.5f, 0.3f))
//      .ThenWait(0.1f).ThenCall([] { ... }).WhenDone([] { ... });
//
// A tween put into a sequence is driven by it: its own delay and loops count inside the
// timeline, its Pause/Play/Finish do nothing, Kill removes it from the timeline. Steps can be
// added until the sequence starts (its first advance, the frame after it was made). Several
// steps may fall into one frame: they run in timeline order.
#include <functional>

#include "engine/tween/TweenOptions.h"

namespace engine {

class Sequence final : public TweenOptions<Sequence> {
 public:
  using TweenOptions<Sequence>::TweenOptions;

  // A new empty sequence. `target` (optional) makes it end silently when that object is
  // destroyed and lets KillTweens(target) reach it: give one when its callbacks touch an object.
  static Sequence Create(Object* target = nullptr);

  // Adds `step` at the end of the timeline.
  Sequence& Then(const TweenHandle& step);
  // Adds `step` at the start time of the step added last, so they run together.
  Sequence& With(const TweenHandle& step);
  // Adds `step` at `time` seconds from the start of the timeline.
  Sequence& At(float time, const TweenHandle& step);
  // Calls `fn` at the end of the timeline as it stands.
  Sequence& ThenCall(std::function<void()> fn);
  // Calls `fn` at `time` seconds.
  Sequence& CallAt(float time, std::function<void()> fn);
  // Lengthens the timeline by `seconds` (a pause before whatever is added next).
  Sequence& ThenWait(float seconds);
  // Moves everything added so far `seconds` later.
  Sequence& WaitFirst(float seconds);
};

}  // namespace engine
