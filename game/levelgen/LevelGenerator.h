#pragma once
// Turns a picture 32 pixels wide into a level: maps its colours onto palette items, cuts it into
// stages, and lays out each stage's grid from a few knobs. Each stage is drawn several times
// from the seed; a layout is kept only when the checker finds it winnable on enough colour
// draws, and among those the one whose casual-player win rate lies nearest the stage's target.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/leveldata/PixelPicture.h"

namespace loom {

class LevelGenerator {
 public:
  struct StageKnobs {
    int width = 5;
    int height = 5;
    double closed = 0.4;  // share of ordinary coils closed at the start
    int locked = 0;
    int walls = 0;
    int tubes = 0;
    int empty = 0;        // empty cells at least (more when the coils leave cells over)
    double target = -1;   // casual win rate to aim for; below 0: take the most winnable layout
  };

  // A designer's touch on one generated cell. Edits keep the number of coils: a coil may be
  // opened, closed or locked (and a locked coil made an ordinary one); a cell without a coil may
  // become empty, a wall or a tube.
  struct CellEdit {
    enum class Kind { Open, Closed, Locked, Coil, Empty, Wall, Tube };
    int stage = 0;
    int x = 0, y = 0;
    Kind kind = Kind::Open;
    int value = -1;      // wall shape or tube number; −1 keeps the generated one
    int direction = -1;  // StageData::Direction; −1 keeps the generated one
  };

  struct Settings {
    std::vector<int> slices;         // rows per stage; empty: one stage for the whole picture
    std::vector<StageKnobs> stages;  // one per slice (the last one repeats)
    std::uint64_t seed = 1;
    bool disableRandom = false;
    bool hideUI = false;
    bool symmetric = true;           // walls, tubes and empty cells mirrored left to right
    std::map<int, std::string> tutorials;  // stage → hint text
    int candidates = 8;              // layouts tried per stage
    int draws = 200;                 // colour draws per check
    double minShare = 0.95;          // least winnable share of a kept stage layout
    long nodeBudget = 200000;
    int coinsReward = 10;
    std::vector<CellEdit> edits;
    std::function<void(const std::string&)> log;  // progress lines, when set
  };

  struct StageSummary {
    int triples = 0;
    int coils = 0;
    double share = 0;   // winnable share of the kept layout
    double casual = 0;  // its casual-player win rate
    int tried = 0;      // layouts drawn
  };

  struct Result {
    std::unique_ptr<LevelAssets> level;  // null on failure
    std::string error;
    std::vector<StageSummary> stages;
  };

  // Refuses settings out of range (SettingsError) before anything is laid out.
  static Result Generate(const PixelPicture& picture, const PaletteAsset& palette,
                         const Settings& settings);

  // Layouts tried per stage at most: each is checked over every draw, so more would run for
  // hours, and four times it still counts in an int.
  static constexpr int kMaxCandidates = 1000;

  // The range of every number of the settings, by its name in a level source ("closed",
  // "target", "locked", "walls", "tubes", "empty", "candidates", "min-share", "slices",
  // "draws"): whether `value` lies in it (no NaN or infinity does), and the message that
  // refuses `given` ("closed takes a share from 0 to 1, not 'nan'").
  static bool InRange(std::string_view knob, double value);
  static std::string Refusal(std::string_view knob, std::string_view given);
  // The first number of `settings` out of its range, as a refusal (with the stage for a
  // stage knob); empty when every one is in range.
  static std::string SettingsError(const Settings& settings);

  // Colour id → palette item: the item a colour's legend names ("red" finds the item whose
  // open material is "coil.open.red"), else the nearest free item by colour. Distinct items.
  // The stage as a text map (o3 open coil of colour 3, c3 closed, L locked, W wall, T tube,
  // . empty), for logs.
  static std::string Describe(const StageData& stage);

  // Applies the edits of `stage` to a generated stage; false (with `error`) when one does not fit.
  static bool ApplyEdits(const std::vector<CellEdit>& edits, int stage, StageData& data,
                         std::string* error);

  static bool MapPalette(const PixelPicture& picture, const PaletteAsset& palette,
                         std::vector<int>& out, std::string* error);
};

}  // namespace loom
