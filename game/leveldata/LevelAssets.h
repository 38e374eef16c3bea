#pragma once
// A level as data: the pixel picture (palette and one colour id per pixel), its cut into
// horizontal bands (one per stage), and each stage's grid. Loaded from "Levels/" + n.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/leveldata/StageData.h"

namespace loom {

class LevelAssets {
 public:
  static constexpr int kRowWidth = 32;       // play always weaves 32 pixels to a row
  static constexpr int kMaxColors = 256;     // colour ids are bytes
  static constexpr int kMaxRows = 256;
  static constexpr int kMaxStages = 16;

  int texture_Width = kRowWidth;  // read only by the tools
  int texture_Height = 0;         // read only by the tools
  std::vector<engine::Color> texture_Colors;  // colour id → picture colour
  std::vector<int> ColorsPalette_id;          // colour id → PaletteAsset item
  std::vector<std::uint8_t> texture_Data;     // colour id per pixel, rows from the top
  std::vector<int> Slices;                    // picture rows per stage
  std::vector<StageData> Stages;
  int CoinsReward = 0;  // not read by play
  bool IsHard = false;  // not read by play
  bool HideUI = false;
  bool DisableRandom = false;

  int ColorCount() const { return static_cast<int>(texture_Colors.size()); }
  int StageCount() const { return static_cast<int>(Slices.size()); }
  // First picture row of stage s (the rows of the stages before it).
  int StageFirstRow(int stage) const;
  // Colour id of the pixel at column x, row y (row 0 at the top).
  int PixelColor(int x, int y) const {
    return texture_Data[static_cast<std::size_t>(x + y * kRowWidth)];
  }

  // How much a load checks. Structure covers presence, types and ranges of every field play
  // reads; Playable adds the cross-field bounds play indexes by (colour ids below the colour
  // count, enough palette ids, slices within the picture, one stage per slice, Width × Height
  // cells), so a level that loads can be played without reading outside an array.
  enum class Checks { Structure, Playable };

  // "Levels/" + level through the resource loader.
  static std::unique_ptr<LevelAssets> Load(int level);
  // A resource path such as "Levels/7".
  static std::unique_ptr<LevelAssets> LoadResource(std::string_view resourcePath);
  // Parses JSON text; `name` names the file in log lines. Nothing on failure, after one log
  // line "<name>: field '<path>' <what is wrong>" (or the parse error); `error` receives it.
  static std::unique_ptr<LevelAssets> FromText(std::string_view text, std::string_view name,
                                               Checks checks = Checks::Playable,
                                               std::string* error = nullptr);
  static std::unique_ptr<LevelAssets> FromJson(const nlohmann::json& json, std::string_view name,
                                               Checks checks = Checks::Playable,
                                               std::string* error = nullptr);

  // The asset as JSON text in the shipped layout: fields in declaration order, 32 pixels to a
  // line, one cell to a line.
  std::string ToJsonText() const;
};

}  // namespace loom
