#pragma once
// Internal: the scheduler's record of one routine.
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace engine {

class Component;

struct RoutineState {
  enum class Wait { None, Frame, GameTime, RealTime, Condition, FrameEnd, Other };

  std::coroutine_handle<> handle;
  Component* owner = nullptr;
  std::shared_ptr<Object::Life> ownerLife;
  Wait wait = Wait::None;
  std::uint64_t issuedFrame = 0;
  float remaining = 0;
  std::function<bool()> condition;
  std::shared_ptr<RoutineState> other;
  bool running = false;
  bool stopped = false;
  bool done = false;

  bool Finished() const { return done || stopped; }
  // Destroys the coroutine frame unless it is executing now (then after it suspends).
  void Stop();
  void Resume();
};

}  // namespace engine
