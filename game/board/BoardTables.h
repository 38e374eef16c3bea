#pragma once
// The per-level tables the board draws with, built from a level, the palette and a colour
// scheme through the art registry: per colour id the open and closed coil materials and the
// closed outline tint, and the two wall materials. Implements BoardHost so the play controller
// can own one (or derive from it) and keep the coil count in GlobalValues.
#include <vector>

#include "game/board/BoardHost.h"

namespace loom {

class ColorSchemeAsset;
class LevelAssets;
class PaletteAsset;

class BoardTables : public BoardHost {
 public:
  BoardTables() = default;
  BoardTables(const LevelAssets& level, const PaletteAsset& palette, const ColorSchemeAsset& scheme);

  std::vector<engine::MaterialPtr> CoilActiveMaterials;
  std::vector<engine::MaterialPtr> CoilUnactiveMaterials;
  std::vector<engine::Color> outlineInactiveColors;
  std::vector<int> paletteItems;  // per colour id, its palette item (-1: none)
  std::vector<engine::MaterialPtr> wallsMaterials;
  engine::SpritePtr floorTile;
  int curStage = 0;

  // GlobalValues.coilCount += value.
  void CoilCount(int value) override;
  int CurStage() const override { return curStage; }
  engine::MaterialPtr CoilActiveMaterial(int id) const override;
  engine::MaterialPtr CoilUnactiveMaterial(int id) const override;
  engine::Color outlineInactiveColor(int id) const override;
  int PaletteItem(int id) const override;
  const std::vector<engine::MaterialPtr>& WallsMaterials() const override { return wallsMaterials; }
  engine::SpritePtr FloorTileMaterial() const override;
};

}  // namespace loom
