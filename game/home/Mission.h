#pragma once
// A mission: a small goal with a coin reward, advanced by one of the seven mission hooks.
#include <string>

namespace loom {

enum class MissionType : int {
  UseUndo = 0,
  UseAdLane = 1,
  SkipLevel = 2,
  GetCoins = 3,
  SpendCoins = 4,
  CompleteLanes = 5,
  CompleteLevels = 6,
};
inline constexpr int kMissionTypeCount = 7;

struct Mission {
  // Claimed (in the stored list), or its target reached (in a cell's own copy).
  bool isCompleted = false;
  MissionType objectiveType = MissionType::UseUndo;
  int target = 1;
  // The English text, a translation key with {0} = the target.
  std::string description;
  int progress = 0;
  int rewardCoins = 0;
};

}  // namespace loom
