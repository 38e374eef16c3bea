#pragma once
// The front end's run: opens a window (or an offscreen surface with --headless), wires the
// platform hooks into the services, lets the game boot, and runs the frame loop (AppLoop)
// until quit, the script's end or --seconds. Headless runs step a fixed 1/60 s, never wait
// and draw only when a screenshot is asked for. The program's names come from AppIdentity;
// the game installs its own advert presenter at boot (none here: the headless one stands in).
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
