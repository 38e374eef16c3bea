#pragma once
// The boosters by their stored ids: stock keys, unlock keys and analytics use these integers.
namespace loom {

enum class BoosterId : int { Undo = 0, ExtraSpace = 1, Shuffle = 2, Magnet = 3 };

constexpr int BoosterCount = 4;
constexpr int Stored(BoosterId id) { return static_cast<int>(id); }

}  // namespace loom
