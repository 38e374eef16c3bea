#pragma once
// A visual scheme of the gameplay scene: background, printer, deck and floor art and the wall
// materials, all named by art ids. Loaded from "Scheme Asset/" + k: 0 to 2 change with the
// levels, 3 on are themes the Skins panel sells.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace loom {

class ColorSchemeAsset {
 public:
  std::string BackgroundMaterial;  // sprite: its texture goes onto the background surface
  std::string PrinterSprite;
  std::string DeckPointSprite;     // icon of each deck slot
  std::string DeckBase;
  std::string FloorTileMaterial;   // floor sprite of every board tile
  std::vector<std::string> WallMaterial;  // at least two; entries 0 and 1 dress walls and tubes

  static constexpr int kCount = 6;

  // "Scheme Asset/" + index through the resource loader.
  static std::unique_ptr<ColorSchemeAsset> Load(int index);
  static std::unique_ptr<ColorSchemeAsset> LoadResource(std::string_view resourcePath);
  // Nothing on failure, after one log line naming `name` and the field.
  static std::unique_ptr<ColorSchemeAsset> FromText(std::string_view text, std::string_view name,
                                                    std::string* error = nullptr);
  static std::unique_ptr<ColorSchemeAsset> FromJson(const nlohmann::json& json,
                                                    std::string_view name,
                                                    std::string* error = nullptr);
};

}  // namespace loom
