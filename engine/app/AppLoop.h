#pragma once
// The desktop front end's frame loop: measures real time, steps the engine loop (whose Input
// phase pumps the window's events and whose Draw phase draws and presents), and paces frames
// to Graphics::targetFrameRate when vsync does not. Ends when the window is asked to close
// (or after maxFrames). The engine caps a long frame at Time::maxDelta (0.1 s).
#include <functional>

namespace engine {

class AppLoop {
 public:
  // `perFrame` runs after each step (front ends check their own exit conditions there).
  // Returns the number of frames run.
  static long Run(const std::function<void()>& perFrame = {}, long maxFrames = -1);
  // Makes Run return after the current frame.
  static void Stop();

 private:
  static inline bool stop_ = false;
};

}  // namespace engine
