#pragma once
// The frame loop: the one loop every front end runs (the game's App::Run and the showcase).
// Each frame steps the engine loop (Loop::Step: its Input phase pumps the window's events, its
// Draw phase draws and presents) and then runs the caller's per-frame work.
//
// Time: in a window each frame steps the real time since the one before (the first frame one
// frame of the target rate); the engine caps a long frame at Time::maxDelta (0.1 s). Headless
// (an offscreen surface, or no renderer) each frame steps a fixed kHeadlessStep and never
// waits, so a run goes as fast as the machine allows and steps the same on every machine.
//
// Pacing: when the window presents with vsync, presenting waits for the display, which paces
// the frames; the loop never sleeps on top of it (the display's rate wins over the target).
// Otherwise the loop sleeps out the rest of 1 / Time::targetFrameRate(), the one frame-rate
// setting (the Application service's TargetFrameRate reads and writes the same).
//
// The loop ends after the frame in which Stop() is called, when the window is asked to close
// (Input::quitRequested, checked before each frame) or after maxFrames frames.
#include <functional>

namespace engine {

class AppLoop {
 public:
  static constexpr float kHeadlessStep = 1.0f / 60.0f;

  // `perFrame` runs after each step (front ends check their own exit conditions there).
  // Returns the number of frames run.
  static long Run(const std::function<void()>& perFrame = {}, long maxFrames = -1);
  // Makes Run return after the current frame.
  static void Stop();
  // True when presenting a frame waits for the display (a window with vsync; see
  // RenderBackend::pacedByDisplay).
  static bool PacedByDisplay();

 private:
  static inline bool stop_ = false;
};

}  // namespace engine
