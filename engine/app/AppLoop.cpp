/*
 * Steps the engine until a stop, a quit request or the frame limit. Headless and pacing modes are
 * read once, before the first frame, so a later change of either does not reach a running loop;
 * the target frame rate is read anew on each windowed frame.
 */
#include "engine/app/AppLoop.h"

#include <SDL.h>

#include "engine/app/FrameTimes.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"

namespace engine {

bool AppLoop::PacedByDisplay() {
  RenderBackend* b = Graphics::backend();
  return b && !b->headless() && b->pacedByDisplay();
}

long AppLoop::Run(const std::function<void()>& perFrame, long maxFrames) {
  stop_ = false;
  const bool headless = Graphics::headless();
  const bool paced = PacedByDisplay();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  long frames = 0;
  while (!stop_ && !Input::quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
    if (headless) {
      FrameTimes::FrameStarted();
      Loop::Step(kHeadlessStep);
      FrameTimes::FrameEnded();
      if (perFrame) perFrame();
      ++frames;
      continue;
    }
    // Both the step's length and the time spent count from this reading, so a frame's sleep is
    // part of the next frame's step.
    Uint64 now = SDL_GetPerformanceCounter();
    double real = frames == 0 ? 1.0 / Time::targetFrameRate() : static_cast<double>(now - last) / freq;
    last = now;
    FrameTimes::FrameStarted();
    Loop::Step(static_cast<float>(real));
    FrameTimes::FrameEnded();
    if (perFrame) perFrame();
    ++frames;
    if (paced) continue;  // presenting waited for the display already
    double budget = 1.0 / Time::targetFrameRate();
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
    // The cast drops fractions: at a target of 60 with 5.2 ms spent, 11.47 ms remain and the sleep
    // asks for 11.
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
  }
  return frames;
}

void AppLoop::Stop() { stop_ = true; }

}  // namespace engine
