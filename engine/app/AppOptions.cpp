/*
 * Turns the command line into an AppOptions value in a single pass from left to right. Nothing
 * here logs or exits: each complaint goes into a list of problems for the caller to report, and
 * the field concerned keeps a usable value. A program with options of its own calls TakeValue
 * first, which removes them from the list so that Parse does not meet them as unknown words.
 */
#include "engine/app/AppOptions.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/AppIdentity.h"
#include "engine/core/TextNumber.h"

namespace engine {

std::optional<std::string> AppOptions::TakeValue(std::vector<char*>& args, std::string_view name,
                                                 std::vector<std::string>& problems) {
  // Finds the first match only; a repeated NAME stays in the list until another call takes it.
  auto at = std::find_if(args.begin(), args.end(), [name](char* a) { return std::string_view(a) == name; });
  if (at == args.end()) return std::nullopt;
  if (at + 1 == args.end()) {
    problems.push_back(std::string(name) + " needs a value");
    // The name goes even without its value, or Parse would report the same word a second time as
    // unknown.
    args.erase(at);
    return std::nullopt;
  }
  std::string value = *(at + 1);
  args.erase(at, at + 2);
  return value;
}

std::string AppOptions::Usage() {
  return "usage: " + AppIdentity::Get().program + " [options]\n"
         "  --headless             no window, fixed 1/60 s steps, silent audio\n"
         "  --script FILE          play a script of input and checks (docs/scripts.md)\n"
         "  --screenshot FILE      write a PNG of the last frame (headless)\n"
         "  --frame-times FILE     write each frame's CPU time as CSV (frame,cpu_us,what)\n"
         "  --seconds S            stop after S seconds of play\n"
         "  --size WxH             window or surface size\n"
         "  --renderer sdl|gles2   what draws the window: SDL's renderer, or OpenGL ES 2 (the\n"
         "                         desktop's default; SDL's renderer where it is not available)\n"
         "  --supersample N        headless: draw N times larger for smooth screenshots\n"
         "  --seed N               seed the shared random generator\n"
         "  --offline              no network requests (they fail at once), no browser\n"
         "  --data-dir DIR         where progress is kept\n"
         "  --assets DIR, --assets-overlay DIR\n"
         "  --ads always|never|FILL_RATE\n";
}

AppOptions AppOptions::Parse(int argc, const char* const* argv) {
  AppOptions o;
  // Moves the loop's own index onto the value, so the loop does not read it as an option. The next
  // word is taken whatever it looks like: "--script --headless" names a script "--headless" and
  // leaves headless off.
  auto value = [&](int& i, std::string_view name) -> std::optional<std::string> {
    if (i + 1 >= argc) {
      o.problems.push_back(std::string(name) + " needs a value");
      return std::nullopt;
    }
    return std::string(argv[++i]);
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--headless") o.headless = true;
    else if (a == "--offline") o.offline = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--script") {
      if (auto v = value(i, a)) o.script = *v;
    } else if (a == "--renderer") {
      if (auto v = value(i, a)) {
        if (*v == "gles2") o.renderer = WindowRenderer::OpenGles2;
        else if (*v == "sdl") o.renderer = WindowRenderer::Sdl;
        else o.problems.push_back("--renderer: expected sdl or gles2: " + *v);
      }
    } else if (a == "--frame-times") {
      if (auto v = value(i, a)) o.frameTimes = *v;
    } else if (a == "--screenshot") {
      if (auto v = value(i, a)) o.screenshot = *v;
    } else if (a == "--seconds") {
      // A bound the run cannot keep (nan, inf, below 0) would let it run for ever: refused, and
      // the run does not start.
      float s = 0;
      if (auto v = value(i, a); v && (!NumberFromText(*v, s) || !std::isfinite(s) || s < 0)) {
        o.problems.push_back("--seconds: expected a number of seconds, 0 or more: " + *v);
        o.refused = true;
      } else if (v) {
        o.seconds = s;
      }
    } else if (a == "--supersample") {
      // The number is read straight into the option, so a refused one has to be put back to 1: "8"
      // parses, fails the upper bound and would otherwise stay.
      if (auto v = value(i, a); v && (!NumberFromText(*v, o.supersample) || o.supersample < 1 ||
                                      o.supersample > 4)) {
        o.problems.push_back("--supersample: expected 1 to 4: " + *v);
        o.supersample = 1;
      }
    } else if (a == "--seed") {
      std::uint64_t s = 0;
      if (auto v = value(i, a)) {
        if (NumberFromText(*v, s)) o.seed = s;
        else o.problems.push_back("--seed: not a number: " + *v);
      }
    } else if (a == "--size") {
      if (auto v = value(i, a)) {
        auto x = v->find('x');
        int w = 0, h = 0;
        // The test for a missing x comes first because the two cuts depend on its position:
        // "1080x1920" splits at 4 into 1080 and 1920. Width and height are stored together or not
        // at all, so "32x600" leaves both at their defaults.
        if (x == std::string::npos || !NumberFromText(std::string_view(*v).substr(0, x), w) ||
            !NumberFromText(std::string_view(*v).substr(x + 1), h) || w < 64 || h < 64 ||
            w > 8192 || h > 8192)
          o.problems.push_back("--size: expected WxH (64 to 8192): " + *v);
        else {
          o.width = w;
          o.height = h;
        }
      }
    } else if (a == "--data-dir" || a == "--assets" || a == "--assets-overlay" || a == "--ads") {
      // Steps over the value too, which would otherwise be reported as an unknown option. The
      // "--data-dir=" form below is one word, so it has nothing to skip.
      ++i;  // read by their own subsystems
    } else if (a.starts_with("--data-dir=")) {
    } else {
      o.problems.push_back("unknown option: " + std::string(a));
    }
  }
  return o;
}

}  // namespace engine
