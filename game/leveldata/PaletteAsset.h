#pragma once
// The coil palette shared by all levels: per item the materials of an open and a closed coil
// and the outline tint of a closed coil. A level maps each of its colour ids to an item
// (LevelAssets::ColorsPalette_id). The gameplay scene holds the palette; it is not looked up by
// a level.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace loom {

class PaletteAsset {
 public:
  struct Item {
    engine::Color Color;                  // not read by play (the tools match pictures by it)
    engine::Color RopeColor;              // not read by play
    engine::Color Outline_InActiveColor;  // outline of a closed coil
    std::string Material;                 // art id: material of an open coil
    std::string InActiveMaterial;         // art id: material of a closed coil
  };

  std::vector<Item> Items;

  // The palette asset file through the resource loader ("Palette" → assets/Palette.json).
  static std::unique_ptr<PaletteAsset> LoadResource(std::string_view resourcePath = "Palette");
  // Nothing on failure, after one log line naming `name` and the field.
  static std::unique_ptr<PaletteAsset> FromText(std::string_view text, std::string_view name,
                                                std::string* error = nullptr);
  static std::unique_ptr<PaletteAsset> FromJson(const nlohmann::json& json, std::string_view name,
                                                std::string* error = nullptr);
};

}  // namespace loom
