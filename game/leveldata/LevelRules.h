#pragma once
// The consistency rules of level data that play relies on but does not check. Each violation
// names its rule, the stage, and the cell, pixel or colour it concerns.
#include <string>
#include <vector>

#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PaletteAsset.h"

namespace loom {

struct RuleViolation {
  std::string rule;     // short id, e.g. "band-triple"
  std::string message;
  int stage = -1;       // 0-based; −1 when the level as a whole is concerned
  int cellX = -1, cellY = -1;  // a stage cell, when one is concerned
  int pixel = -1;       // a picture pixel, when one is concerned
  bool warning = false; // reported, but the level still passes

  // "stage 1, cell (3, 4)", "pixel 33 (column 1, row 1)", or "" for the whole level.
  std::string Where() const;
  // The report line for the level named `level`: "Levels/3: stage 1, cell (3, 4): … [rule]".
  std::string Line(const std::string& level) const;
};

class LevelRules {
 public:
  // Ids of every rule, in the order they are checked (for the docs and the tests).
  static const std::vector<std::string>& RuleIds();

  // All violations of `level`. `palette` may be null: palette ids are then checked only for
  // count. A rule that keeps failing reports its first few cases and how many more there were.
  static std::vector<RuleViolation> Check(const LevelAssets& level, const PaletteAsset* palette);
};

}  // namespace loom
