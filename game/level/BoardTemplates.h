#pragma once
// The board's piece templates: the node trees of a stage board, a tile, a coil, a locked coil,
// a wall, a tube and the unlock burst, wired to their components and dressed with the art ids
// GameArt registers. The builder relies only on the structure documented on each class.
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace loom {

class LevelController;

class BoardTemplates {
 public:
  // Art ids of the pieces themselves (the level data names the rest).
  static constexpr const char* kCoilMesh = "mesh.coil";
  static constexpr const char* kSpoolMesh = "mesh.spool.core";
  static constexpr const char* kSpoolMaterial = "coil.spool";
  static constexpr const char* kOutlineSprite = "coil.outline";
  static constexpr const char* kShadowSprite = "coil.shadow";
  static constexpr const char* kLockedMaterial = "coil.locked";
  static constexpr const char* kPadlockMesh = "mesh.padlock";
  static constexpr const char* kPadlockMaterial = "lock.padlock";
  static constexpr const char* kShackleSprite = "lock.shackle";
  static constexpr const char* kTileBaseMesh = "mesh.tile.base";
  static constexpr const char* kTileBaseMaterial = "board.base";
  static constexpr const char* kTubeMesh = "mesh.tube";
  static constexpr const char* kWallMeshes[3] = {"mesh.wall.block", "mesh.wall.pillar", "mesh.wall.low"};
  static constexpr float kSlabHeight = 0.22f;
  static constexpr int kBaseSortingLayer = -1;  // the tiles' slabs lie under everything

  // An empty stage board standing at `start`.
  static engine::Template StageBoard(engine::Vec3 start);
  static engine::Template Tile();
  static engine::Template CoilPiece();
  static engine::Template LockTile();
  static engine::Template WallPiece();
  static engine::Template TubePiece();
  static engine::Template UnlockBurst();

  // Fills every template field of the builder; new boards start at `start`.
  static void Configure(LevelController& builder, engine::Vec3 start);
};

}  // namespace loom
