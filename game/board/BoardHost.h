#pragma once
// What the board needs of the level play controller: the per-level material tables indexed by
// colour id, the wall materials, the stage index, the coil count, and the rules of the level
// being played. The play controller implements it (BoardTables is a complete implementation
// it can own or derive from) and sets `instance`; tiles, coils, the builder and the deck reach
// it only through here.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/rules/PlayModel.h"

namespace loom {

class BoardHost {
 public:
  virtual ~BoardHost();

  // Coils still on the board change by `value` (+1 a coil placed or returned, −1 one left).
  virtual void CoilCount(int value) = 0;
  virtual int CurStage() const = 0;
  // Materials and outline tint of colour `id`; never null (a placeholder for a bad id).
  virtual engine::MaterialPtr CoilActiveMaterial(int id) const = 0;
  virtual engine::MaterialPtr CoilUnactiveMaterial(int id) const = 0;
  virtual engine::Color outlineInactiveColor(int id) const = 0;
  // The two materials that dress walls and tubes.
  virtual const std::vector<engine::MaterialPtr>& WallsMaterials() const = 0;
  // The palette item colour `id` stands for (its colour symbol), or -1 when unknown.
  virtual int PaletteItem(int /*id*/) const { return -1; }
  // The colour scheme's floor sprite for every tile.
  virtual engine::SpritePtr FloorTileMaterial() const = 0;

  // The level's rules: the pieces show what they decide. The builder starts each stage on them
  // and names the stage board they describe; the tiles of any other board take no taps.
  PlayModel& Rules() { return rules_; }
  const PlayModel& Rules() const { return rules_; }
  engine::Ref<engine::Node> rulesBoard;

  static inline BoardHost* instance = nullptr;

 private:
  PlayModel rules_;
};

}  // namespace loom
