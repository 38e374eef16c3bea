#pragma once
// The settings every tween and sequence takes, chainable: Delayed(0.2f).Looping(-1, LoopMode::Alternate).
// Settings other than callbacks take effect until the tween starts (after its delay).
#include <functional>
#include <utility>

#include "engine/tween/TweenHandle.h"

namespace engine {

template <class Self>
class TweenOptions : public TweenHandle {
 public:
  using TweenHandle::TweenHandle;

  // Waits this long (in the tween's own time) before it starts and reads its start values.
  Self& Delayed(float seconds) {
    ApplyDelay(seconds);
    return self();
  }
  // `count` loops in all (-1: forever; 0 counts as 1).
  Self& Looping(int count, LoopMode mode = LoopMode::Repeat) {
    ApplyLoops(count, mode);
    return self();
  }
  // Advances by real time, ignoring the time scale (goes on while the game is paused).
  Self& Unscaled(bool on = true) {
    ApplyUnscaled(on);
    return self();
  }

  // After the delay, once the start values are read.
  Self& WhenStarted(std::function<void()> fn) {
    ApplyHook(Hook::Start, std::move(fn));
    return self();
  }
  // Each time the value (or a sequence's time) is set.
  Self& WhenUpdated(std::function<void()> fn) {
    ApplyHook(Hook::Update, std::move(fn));
    return self();
  }
  // At the end of each loop, the last one included.
  Self& WhenLooped(std::function<void()> fn) {
    ApplyHook(Hook::Loop, std::move(fn));
    return self();
  }
  // When it reaches its end (never for infinite loops, unless finished by hand).
  Self& WhenDone(std::function<void()> fn) {
    ApplyHook(Hook::Done, std::move(fn));
    return self();
  }
  // When it ends by completion or a kill; not when its target was destroyed, nor by
  // KillAllTweens, nor for a tween inside a sequence.
  Self& WhenKilled(std::function<void()> fn) {
    ApplyHook(Hook::Killed, std::move(fn));
    return self();
  }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace engine
