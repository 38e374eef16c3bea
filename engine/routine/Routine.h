#pragma once
// Timed routines on C++20 coroutines. This is the one place that includes <coroutine>.
//
//   engine::Routine Blink(Image* img) {
//     for (int i = 0; i < 3; ++i) { img->SetEnabled(!img->enabled()); co_await engine::WaitSeconds(0.2f); }
//   }
//   StartRoutine(Blink(image));
//
// A routine runs at once, up to its first wait, when started. Every wait lasts at least until
// the next frame's routine step, so a loop that waits each time takes one frame per turn.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class Component;
struct RoutineState;

// A started routine. Copyable; reads "not running" once the routine ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  void Stop();
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

struct WaitNextFrame {};
struct WaitGameSeconds { float seconds; };
struct WaitRealtimeSeconds { float seconds; };
struct WaitCondition { std::function<bool()> condition; };
struct WaitFrameEnd {};

inline WaitNextFrame NextFrame() { return {}; }
// Seconds of game time (scaled by the time scale; stalls at scale 0).
inline WaitGameSeconds WaitSeconds(float seconds) { return {seconds}; }
// Seconds of real time (ignores the time scale).
inline WaitRealtimeSeconds WaitRealSeconds(float seconds) { return {seconds}; }
// g++ 12 destroys a temporary closure with captured objects (a shared_ptr, a string) twice when
// it is written inside a co_await. Conditions must therefore be named first, or capture only
// references and `this`:
//   auto ready = [answer] { return answer->done; };
//   co_await WaitUntil(ready);
template <class F>
constexpr bool kSafeCondition =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_reference_t<F>>;

// Until the condition holds; checked once per frame from the next frame on.
template <class F>
WaitCondition WaitUntil(F&& condition) {
  static_assert(kSafeCondition<F>, "name a capturing condition before co_await (see above)");
  return {std::function<bool()>(std::forward<F>(condition))};
}
template <class F>
WaitCondition WaitWhile(F&& condition) {
  static_assert(kSafeCondition<F>, "name a capturing condition before co_await (see above)");
  return {[c = std::function<bool()>(std::forward<F>(condition))] { return !c(); }};
}
// The end of the current frame, after drawing.
inline WaitFrameEnd WaitEndOfFrame() { return {}; }

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();
  // Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  struct WaitAwaiter {
    RoutineState* state;
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    WaitAwaiter await_transform(WaitNextFrame);
    WaitAwaiter await_transform(WaitGameSeconds w);
    WaitAwaiter await_transform(WaitRealtimeSeconds w);
    WaitAwaiter await_transform(WaitCondition w);
    WaitAwaiter await_transform(WaitFrameEnd);
    // Waits for another routine's end.
    WaitAwaiter await_transform(const RoutineHandle& other);
    // Starts a nested routine (owned like this one) and waits for its end.
    WaitAwaiter await_transform(Routine&& nested);
  };

 private:
  Handle h_;
};

// The scheduler behind Component::StartRoutine.
class Routines {
 public:
  // Starts `routine`, owned by `owner` (null: owned by nobody, runs to its end).
  static RoutineHandle Start(Routine routine, Component* owner);
  // The routine step of a frame: resumes every routine whose wait is over.
  static void Advance();
  // Resumes the routines waiting for the end of the frame.
  static void EndOfFrame();
  static void StopAll();
  static std::size_t RunningCount();
};

}  // namespace engine
