#pragma once
// The boosters and what the game knows of each: where it sits on the bar, when it unlocks,
// its price, its stored stock and the texts of its unlock panel. A new booster is one row here
// plus its action in the booster controller (docs/game.md).
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstddef>
#include <optional>

#include "game/core/GlobalValues.h"
#include "game/rules/BoosterId.h"

namespace loom {


struct BoosterInfo {
  BoosterId id;
  int unlockLevel;  // the level whose start unlocks it
  int price;        // coins, when the stock is empty
  int (*stock)();
  void (*setStock)(int);
  // The unlock panel's title and description (translation keys); null: not offered (a booster
  // without an action has no button and never unlocks).
  const char* title;
  const char* description;
};

inline constexpr std::array<BoosterInfo, 4> kBoosters{{
    {BoosterId::Undo, 5, 50, &GlobalValues::UndoCount, &GlobalValues::SetUndoCount, "Undo",
     "Use Undo to reverse your previous coil move"},
    {BoosterId::ExtraSpace, 10, 120, &GlobalValues::ExtraSpaceCount, &GlobalValues::SetExtraSpaceCount,
     "ExtraSpace", "Use Extra Space to free up the slots for coils"},
    {BoosterId::Shuffle, 15, 200, &GlobalValues::SwapsCount, &GlobalValues::SetSwapsCount, "Shuffle Coil",
     "Use Shuffle to rearrange the coils"},
    {BoosterId::Magnet, 20, 300, &GlobalValues::MagnetCount, &GlobalValues::SetMagnetCount, "Magnet",
     "Use Magnet to pull the coils that complete a set"},
}};
inline constexpr int kBoosterCount = static_cast<int>(kBoosters.size());

constexpr bool RowsInIdOrder() {
  for (std::size_t i = 0; i < kBoosters.size(); ++i)
    if (static_cast<std::size_t>(kBoosters[i].id) != i) return false;
  return true;
}
static_assert(RowsInIdOrder(), "a booster's row is at its id");
static_assert(kBoosterCount == BoosterCount, "a row for every booster");

// The row of a booster id, or null for an id no booster has.
constexpr const BoosterInfo* FindBooster(int id) {
  return id >= 0 && id < kBoosterCount ? &kBoosters[static_cast<std::size_t>(id)] : nullptr;
}
constexpr const BoosterInfo& BoosterRow(BoosterId b) { return kBoosters[static_cast<std::size_t>(b)]; }

// Adds `amount` (negative: takes) to a booster's stock, never below zero nor past the largest
// int (a huge stored stock plus a reward must not wrap negative).
inline void AddBoosterStock(BoosterId b, int amount) {
  const BoosterInfo& row = BoosterRow(b);
  const std::int64_t sum = std::int64_t{row.stock()} + amount;
  row.setStock(static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX)));
}

// The boosters the bar shows: those offered, which come first.
constexpr int OfferedBoosterCount() {
  int n = 0;
  while (n < kBoosterCount && kBoosters[static_cast<std::size_t>(n)].title) ++n;
  return n;
}

// Every booster's price, in bar order.
constexpr std::array<int, kBoosterCount> BoosterPrices() {
  std::array<int, kBoosterCount> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = kBoosters[i].price;
  return out;
}

}  // namespace loom
