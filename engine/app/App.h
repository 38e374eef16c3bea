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
  // Exit codes besides 0 (also after SIGTERM or SIGINT): 1 no window or surface, 3 a screenshot
  // (--screenshot or a script's) could not be written, 4 a script check failed, and:
  static constexpr int kExitBadInput = 2;  // the script does not parse, or AppOptions::refused
  static constexpr int kExitAlreadyRunning = 5;  // another copy holds the data folder
  static constexpr int kExitFrameTimes = 6;      // the --frame-times file cannot be written

  // Reads the subsystems' own options (data folder, assets, services, seed).
  static void Configure(int argc, const char* const* argv, const AppOptions& options);
  // Runs until quit; `boot` registers the scenes and loads the first. Returns the exit code
  // (non-zero when the window cannot open or a script check failed).
  static int Run(const AppOptions& options, const std::function<void()>& boot);
};

}  // namespace engine
