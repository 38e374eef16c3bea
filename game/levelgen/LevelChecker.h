#pragma once
// Checks a level: its consistency rules, then whether it can be won without boosters. When no
// colour is drawn at random (DisableRandom and no locked coils) one exact search per stage
// decides; otherwise the board builder's colour draw is replayed K times from a seed and each
// drawn board is searched (won / lost / undecided). A casual player's playout per draw gives a
// rough difficulty figure.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/leveldata/LevelRules.h"
#include "game/levelgen/StageSolver.h"

namespace loom {

struct CheckOptions {
  int draws = 200;
  std::uint64_t seed = 1;
  double threshold = 0.9;   // least share of draws that must be winnable
  long nodeBudget = 200000; // states one search may expand before it gives up
};

struct StageReport {
  bool exact = false;  // no colour drawn at random: one board
  int won = 0, lost = 0, undecided = 0;
  int casualWon = 0, casualGames = 0;
  long nodes = 0;
};

struct LevelReport {
  std::string name;
  std::string loadError;  // the loader's message when the file did not load
  std::vector<RuleViolation> violations;  // errors and warnings
  bool searched = false;  // the search runs only on a level without rule errors
  bool exact = false;
  int draws = 0, won = 0, lost = 0, undecided = 0;
  int casualWon = 0, casualGames = 0;
  long nodes = 0;
  std::vector<StageReport> stages;

  int Errors() const;
  double Share() const { return draws ? static_cast<double>(won) / draws : 0.0; }
  double CasualShare() const {
    return casualGames ? static_cast<double>(casualWon) / casualGames : 0.0;
  }
  bool Passed(double threshold) const;
};

class LevelChecker {
 public:
  static LevelReport Check(const LevelAssets& level, const PaletteAsset* palette,
                           std::string name, const CheckOptions& options);
  // Loads `text` (structure only, so that every rule can be reported), then checks it.
  static LevelReport CheckText(std::string_view text, const PaletteAsset* palette,
                               std::string name, const CheckOptions& options);

  // Winnability of one stage over `draws` colour draws (one search when exact). `perDraw`, if
  // given, receives each draw's outcome (one entry when exact).
  static StageReport CheckStage(const StageData& stage, bool disableRandom, int colorCount,
                                int draws, std::uint64_t seed, long nodeBudget,
                                std::vector<StageSolver::Outcome>* perDraw = nullptr);

  // Whether a stage draws any colour at random.
  static bool StageIsExact(const StageData& stage, bool disableRandom);

  // One line per level: "<name>: ok|FAIL  ..." with the figures.
  static std::string Summary(const LevelReport& report, double threshold);
  // One line per violation: "<name>: <where>: <message> [<rule>]".
  static std::vector<std::string> Details(const LevelReport& report);
};

}  // namespace loom
