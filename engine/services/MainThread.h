#pragma once
// The main-thread queue. Any thread may post work; the engine's frame loop pumps it once per
// frame on the main thread (tests pump by hand). Work posted while a pump runs waits for the
// next pump, so a task that posts again cannot hold a frame forever.
#include <chrono>
#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
 public:
  using Task = std::function<void()>;
  using Clock = std::chrono::steady_clock;

  // Thread-safe.
  static void Post(Task task);
  // Runs `task` at the first pump at least `delay` after now (by the queue's clock).
  static void PostAfter(Clock::duration delay, Task task);
  // Runs the tasks posted before this call and the delayed ones now due, in order. A task
  // that throws is logged and the rest still run. Returns how many ran.
  static int Pump();
  static std::size_t Pending();
  // Drops everything queued (tests).
  static void Clear();
  // True on the thread that pumps (before the first pump: on every thread).
  static bool IsMainThread();
  // Replaces the clock used by PostAfter (tests); an empty function restores the steady clock.
  static void SetClock(std::function<Clock::time_point()> now);
};

}  // namespace engine
