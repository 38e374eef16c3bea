#pragma once
// The front end's command line. Options of other subsystems (--data-dir, --assets,
// --assets-overlay, --ads) are read by their own Configure functions; unknown options are
// reported, never fatal.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Graphics.h"

namespace engine {

struct AppOptions {
  bool headless = false;
  std::optional<std::filesystem::path> script;
  // Written at the end of a headless run.
  std::optional<std::filesystem::path> screenshot;
  // --frame-times FILE: a CSV row per frame (FrameTimes).
  std::optional<std::filesystem::path> frameTimes;
  // Stop after this many seconds of play (< 0: until quit or the script's end).
  float seconds = -1;
  int width = 0, height = 0;  // 0: the defaults (a 540×960 window, a 1080×1920 surface)
  int supersample = 1;
  // --renderer sdl|gles2: what draws the window.
  WindowRenderer renderer = kDefaultWindowRenderer;
  std::optional<std::uint64_t> seed;
  // Nothing leaves the machine: no request, no system browser (tests, reviews).
  bool offline = false;
  bool help = false;
  std::vector<std::string> problems;
  // A problem the run cannot go on with (a --seconds it could never reach): App::Run logs the
  // problems as errors and exits 2 before it starts.
  bool refused = false;

  static AppOptions Parse(int argc, const char* const* argv);
  // Takes "NAME VALUE" out of `args` (a program's own options, read before Parse) and returns
  // VALUE; nothing when NAME is absent, and a problem when its value is missing.
  static std::optional<std::string> TakeValue(std::vector<char*>& args, std::string_view name,
                                              std::vector<std::string>& problems);
  // The options, under a usage line naming the program (AppIdentity::program).
  static std::string Usage();
};

}  // namespace engine
