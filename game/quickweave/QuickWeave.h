#pragma once
// Quick Weave: a timed run of small boards on the game's own board, deck and rules. Each board
// is a band of rows cut from a shipped picture and laid out by the level generator; the day's
// seed picks the pictures, the bands and the layouts, so every player meets the same boards on
// the same day, and the same player meets them again on a second run. Each board is a level of
// one stage, played on the gameplay scene like any other.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PaletteAsset.h"

namespace loom {

class QuickWeave {
 public:
  static constexpr float kSeconds = 90;
  static constexpr int kBoards = 10;    // more than the quickest hands weave in the time
  static constexpr int kBandRows = 8;   // a board's share of its picture
  static constexpr int kMaxColors = 6;  // a band with more would not fit a small board
  static constexpr int kPenalty = 30;   // pixels a full deck costs, as it ends its board
  static constexpr int kMaxReward = 100;

  // The local day, counted from the calendar's start: the key of the day's seed and records.
  static int Today();
  static std::uint64_t DaySeed(int day);

  struct Board {
    int level = 0;    // the shipped level whose picture it weaves
    int firstRow = 0; // the band's first row in that picture
  };
  struct Run {
    std::vector<std::unique_ptr<LevelAssets>> levels;  // one per board; none when none could be made
    std::vector<Board> boards;
    std::string error;
  };
  using LevelLoader = std::function<std::unique_ptr<LevelAssets>(int level)>;
  // The day's run: kBoards boards from levels 2 to `lastLevel` (level 1 is the first lesson),
  // read through `load`.
  static Run BuildRun(int day, const PaletteAsset& palette, int lastLevel,
                      const LevelLoader& load = &LevelAssets::Load);

  // The score after a board ends on a full deck.
  static int AfterPenalty(int score) { return score > kPenalty ? score - kPenalty : 0; }
  // The coins the day's first run pays: one for every ten pixels, at most kMaxReward.
  static int RewardCoins(int score);
};

}  // namespace loom
