#pragma once
// One stage of a level: a rectangular grid of cells that says where coils, locked coils, walls
// and tubes stand, the colour list the coils are drawn from, and an optional hint.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace loom {

class StageData {
 public:
  enum class CellType { Empty = 0, Coil = 1, Wall = 2, Tube = 3, CoilLocked = 4 };
  // Facing of walls and tubes. Up is row y − 1, Down row y + 1, Right column x + 1, Left x − 1.
  enum class Direction { Up = 0, Down = 1, Right = 2, Left = 3 };

  struct CellData {
    CellType Type = CellType::Empty;
    int Value = 0;  // coil colour (DisableRandom), wall shape, or the number a tube shows
    StageData::Direction Direction = StageData::Direction::Up;
    bool isActive = false;  // a coil that is open from the start
    std::string String;     // not read by play
  };

  // Load limits. A board wider or taller than this is not a phone board but a broken file.
  static constexpr int kMaxSide = 20;
  static constexpr int kWallShapes = 3;   // wall meshes the wall piece offers (Value 0..2)
  static constexpr int kMaxTubeNumber = 999;
  static constexpr std::size_t kMaxText = 4096;

  int Width = 0;
  int Height = 0;
  std::string RandomCoils;  // "3, 3, 3, 0, 0, 0": every coil and locked coil, by colour id
  std::string LockedCoils;  // not read by play
  std::string Tutorial;     // translation key of the stage's hint; blank means none
  std::vector<CellData> Data;  // Width × Height cells, row-major, row 0 at the top

  // Cell (x, y) is entry x + y × Width. No bounds check: callers stay inside the grid.
  const CellData& Cell(int x, int y) const { return Data[static_cast<std::size_t>(x + y * Width)]; }
  bool HasTutorial() const;
  int CountCells(CellType type) const;

  // The comma-separated colour ids of a RandomCoils text. Each entry is a decimal integer with
  // optional surrounding blanks and sign; entries that do not parse are dropped.
  static std::vector<int> ParseColorList(std::string_view text);
  std::vector<int> ColorList() const { return ParseColorList(RandomCoils); }

  // The board builder's colour draw. `range(a, b)` must return an integer from a to b − 1 (the
  // shared generator's Range). Cells are visited row by row; a coil takes its cell's Value when
  // `disableRandom` is set, otherwise it draws an entry of the colour list at a random index,
  // and a locked coil always draws. A drawn colour removes the first entry with that value.
  struct ColorDraw {
    std::vector<int> cell;  // colour id per cell; −1 for cells without a coil
    int shortfall = 0;      // coils that found the list empty and fell back to colour 0
  };
  ColorDraw DrawColors(bool disableRandom, const std::function<int(int, int)>& range) const;

  // Reads one stage from JSON; `path` names it in error messages ("Stages[2]"). Throws
  // AssetJsonReader::Error. `disableRandom` decides whether coil cells need their Value.
  static StageData FromJson(const nlohmann::json& json, const std::string& path,
                            bool disableRandom);
  // JSON text of this stage, cells one per line, indented by `indent` spaces.
  std::string ToJsonText(int indent) const;
};

}  // namespace loom
