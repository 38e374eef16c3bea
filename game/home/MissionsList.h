#pragma once
// The list of missions and its file form: compact JSON, one object with the member
// "objectives", an array of missions with "isCompleted", "objectiveType", "target",
// "description", "progress" and "rewardCoins" in that order. Members missing from the file
// keep a fresh mission's values; unknown members are ignored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/home/Mission.h"

namespace loom {

struct MissionsList {
  std::vector<Mission> objectives;

  std::string ToJson() const;
  // nullopt when the text is not such a list; `error` then says what is wrong and where.
  static std::optional<MissionsList> FromJson(std::string_view text, std::string& error);
  // The game's own missions.
  static MissionsList Defaults();
};

}  // namespace loom
