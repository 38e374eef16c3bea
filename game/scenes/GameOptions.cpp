/*
 * Picks the game's own flags out of the argument list, erasing the autoplay ones it recognises,
 * and reports bad combinations as text in `problems` rather than stopping.
 */
#include "game/scenes/GameOptions.h"

#include <algorithm>
#include <string_view>

#include "engine/app/AppOptions.h"
#include "engine/core/TextNumber.h"

namespace loom {

GameOptions GameOptions::Take(std::vector<char*>& args, std::vector<std::string>& problems) {
  GameOptions o;
  o.clock = engine::AppOptions::TakeValue(args, "--clock", problems);
  auto plain = std::find_if(args.begin(), args.end(),
                            [](char* a) { return std::string_view(a) == "--autoplay-no-boosters"; });
  if (plain != args.end()) {
    o.autoplayNoBoosters = true;
    args.erase(plain);
  }
  // Searched only now because the erase above invalidates iterators into `args`; whole-string
  // comparison keeps the longer flag from matching here.
  auto at = std::find_if(args.begin(), args.end(), [](char* a) { return std::string_view(a) == "--autoplay"; });
  if (at != args.end()) {
    o.autoplay = true;
    auto end = at + 1;
    int n = 0;
    // The number of levels is optional: a next argument that is not a number is not ours.
    if (end != args.end() && engine::NumberFromText(std::string_view(*end), n)) {
      ++end;
      // `--autoplay 0` still turns the bot on and its number is still removed, but autoplayLevels
      // stays 0 and a problem is added.
      if (n < 1) problems.push_back("--autoplay: expected a number of levels of 1 or more: " + std::to_string(n));
      else o.autoplayLevels = n;
    }
    args.erase(at, end);
  }
  // Checked after both searches, so the two flags may come in either order.
  if (o.autoplayNoBoosters && !o.autoplay) problems.push_back("--autoplay-no-boosters: needs --autoplay");
  return o;
}

std::string GameOptions::Usage() {
  return "  --autoplay [N]         a bot plays the levels (N of them, then the run ends)\n"
         "  --autoplay-no-boosters the bot uses no booster and no revive: a full deck loses the try\n"
         "  --clock 'yyyy-MM-dd HH:mm:ss'  start the game's clock at that local time\n";
}

}  // namespace loom
