/*
 * Builds the per-colour tables of a level and answers the board's lookups from them. The
 * constructor finds the palette item of each colour id and adds one entry to every per-colour
 * table, so one id indexes them all. Lookups check the id and fall back to a placeholder, which
 * lets callers draw without checking.
 */
#include "game/board/BoardTables.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ArtRegistry.h"
#include "game/core/GlobalValues.h"
#include "game/leveldata/ColorSchemeAsset.h"
#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PaletteAsset.h"

namespace loom {

BoardTables::BoardTables(const LevelAssets& level, const PaletteAsset& palette,
                         const ColorSchemeAsset& scheme) {
  for (int c = 0; c < level.ColorCount(); ++c) {
    // With three colours, a list of {4, 9} and a palette of six items, colour 0 keeps item 4;
    // colour 1 is out of the palette and colour 2 out of the list, so both are stored as -1.
    int item = c < static_cast<int>(level.ColorsPalette_id.size()) ? level.ColorsPalette_id[c] : -1;
    const bool known = item >= 0 && item < static_cast<int>(palette.Items.size());
    paletteItems.push_back(known ? item : -1);
    if (!known) {
      engine::Log::Warning("BoardTables: colour " + std::to_string(c) + " names palette item " +
                           std::to_string(item) + ", which does not exist; using a placeholder");
      // Placeholders are added rather than the colour skipped, or every later id would point at
      // the wrong entry.
      CoilActiveMaterials.push_back(engine::ArtRegistry::PlaceholderMaterial());
      CoilUnactiveMaterials.push_back(engine::ArtRegistry::PlaceholderMaterial());
      outlineInactiveColors.push_back(engine::Color{0.3f, 0.3f, 0.3f, 1});
      continue;
    }
    const auto& it = palette.Items[static_cast<std::size_t>(item)];
    CoilActiveMaterials.push_back(engine::ArtRegistry::GetMaterial(it.Material));
    CoilUnactiveMaterials.push_back(engine::ArtRegistry::GetMaterial(it.InActiveMaterial));
    outlineInactiveColors.push_back(it.Outline_InActiveColor);
  }
  // Leaves exactly two wall materials, whether the scheme names fewer or more.
  for (std::size_t i = 0; i < 2; ++i)
    wallsMaterials.push_back(i < scheme.WallMaterial.size()
                                 ? engine::ArtRegistry::GetMaterial(scheme.WallMaterial[i])
                                 : engine::ArtRegistry::PlaceholderMaterial());
  floorTile = engine::ArtRegistry::GetSprite(scheme.FloorTileMaterial);
}

engine::SpritePtr BoardTables::FloorTileMaterial() const {
  return floorTile ? floorTile : engine::ArtRegistry::PlaceholderSprite();
}

void BoardTables::CoilCount(int value) { GlobalValues::coilCount += value; }

namespace {
template <class T, class F>
T At(const std::vector<T>& v, int id, F fallback) {
  // The sign is tested before the cast, since -1 would become a huge index. The fallback is a
  // function so that a placeholder is fetched only for a bad id.
  return id >= 0 && id < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(id)] : fallback();
}
}  // namespace

engine::MaterialPtr BoardTables::CoilActiveMaterial(int id) const {
  return At(CoilActiveMaterials, id, [] { return engine::ArtRegistry::PlaceholderMaterial(); });
}
engine::MaterialPtr BoardTables::CoilUnactiveMaterial(int id) const {
  return At(CoilUnactiveMaterials, id, [] { return engine::ArtRegistry::PlaceholderMaterial(); });
}
int BoardTables::PaletteItem(int id) const {
  return At(paletteItems, id, [] { return -1; });
}
engine::Color BoardTables::outlineInactiveColor(int id) const {
  return At(outlineInactiveColors, id, [] { return engine::Color{0.3f, 0.3f, 0.3f, 1}; });
}

}  // namespace loom
