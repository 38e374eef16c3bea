#pragma once
// The game's clock for scripts and the --clock flag: once set, Moment::Now() reads the set
// moment plus the real time that has passed since, so timers run on as in play.
#include <optional>
#include <string_view>

#include "engine/services/Moment.h"

namespace loom {

class GameClock {
 public:
  static void Set(engine::Moment start);
  // Moves the clock by `seconds` (negative goes back); an unset clock starts from now.
  static void Move(double seconds);
  // "yyyy-MM-dd HH:mm:ss" (or with a 'T' between date and time), or nullopt; the caller
  // reports what was wrong.
  static std::optional<engine::Moment> ParseSetting(std::string_view text);
  // Back to the system's clock.
  static void Reset();
};

}  // namespace loom
