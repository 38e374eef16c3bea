#pragma once
// Reward kinds of the gameplay screen. The name is what the rewarded-ad broker is handed and
// reports in its events. (The spin wheel has its own reward kinds.)
#include <cstdint>
#include <string>

namespace loom {

enum class RewardType : std::int32_t {
  Undo = 0,
  ExtraSpace = 1,
  Swaps = 2,
  skipLevel = 3,
  doubleReward = 4,
  Revive = 5,
  Coins = 6,
};

inline std::string RewardName(RewardType r) {
  switch (r) {
    case RewardType::Undo: return "Undo";
    case RewardType::ExtraSpace: return "ExtraSpace";
    case RewardType::Swaps: return "Swaps";
    case RewardType::skipLevel: return "skipLevel";
    case RewardType::doubleReward: return "doubleReward";
    case RewardType::Revive: return "Revive";
    case RewardType::Coins: return "Coins";
  }
  return "Coins";
}

}  // namespace loom
