#pragma once
// The game's own command-line options, taken out of the arguments before the engine reads
// the rest: the bot and the clock the reward timers start from.
#include <optional>
#include <string>
#include <vector>

namespace loom {

struct GameOptions {
  bool autoplay = false;
  int autoplayLevels = 0;  // --autoplay N: stop after N levels; 0: play on until quit
  // --autoplay-no-boosters: the bot uses no booster and no revive, so a full deck loses.
  bool autoplayNoBoosters = false;
  // The moment the game's clock starts from ("yyyy-MM-dd HH:mm:ss").
  std::optional<std::string> clock;

  static GameOptions Take(std::vector<char*>& args, std::vector<std::string>& problems);
  static std::string Usage();
};

}  // namespace loom
