#pragma once
// The front end's run: opens a window (or an offscreen surface with --headless), wires the
// platform hooks into the services, lets the game boot, and drives the loop until quit.
// Headless runs step a fixed 1/60 s and draw only when a screenshot is asked for.
#include <functional>

#include "engine/app/AppOptions.h"

namespace engine {

class App {
 public:
  // Reads the subsystems' own options (data folder, assets, services, seed).
  static void Configure(int argc, const char* const* argv, const AppOptions& options);
  // Runs until quit; `boot` registers the scenes and loads the first. Returns the exit code
  // (non-zero when the window cannot open or a script check failed).
  static int Run(const AppOptions& options, const std::function<void()>& boot);
};

}  // namespace engine
