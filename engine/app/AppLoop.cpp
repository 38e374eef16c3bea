#include "engine/app/AppLoop.h"

#include <SDL.h>

#include <string_view>  // Loop.h uses it without including it

#include "engine/core/Loop.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/WindowBackend.h"

namespace engine {

long AppLoop::Run(const std::function<void()>& perFrame, long maxFrames) {
  stop_ = false;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  long frames = 0;
  while (!stop_ && !Input::quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
    Uint64 now = SDL_GetPerformanceCounter();
    double real = static_cast<double>(now - last) / freq;
    last = now;
    Loop::Step(static_cast<float>(frames == 0 ? 1.0 / Graphics::targetFrameRate() : real));
    if (perFrame) perFrame();
    ++frames;
    // Pace to the target when presenting does not wait for the display.
    auto* w = dynamic_cast<WindowBackend*>(Graphics::backend());
    if (!w || !w->vsync()) {
      double budget = 1.0 / Graphics::targetFrameRate();
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  return frames;
}

void AppLoop::Stop() { stop_ = true; }

}  // namespace engine
