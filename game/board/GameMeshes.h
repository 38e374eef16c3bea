#pragma once
// The game's low-poly piece meshes, made with the engine's lathe and sweep builders and sized
// for a board whose tiles are one unit apart. Every shape stands on y = 0 (its base) centred
// on the origin unless told otherwise, has smooth normals where the surface is round and hard
// edges where it is not, and bakes a soft darkening towards its base into the vertex colours
// so pieces sit on the board. Sub-mesh numbers are given per shape: a display uses material i
// for sub-mesh i.
#include "engine/render/Mesh.h"
#include "game/board/WallShape.h"

namespace loom {

class GameMeshes {
 public:
  GameMeshes() = delete;

  // Board coil: the wound thread body, bands of thread bulging around a core (sub-mesh 0),
  // radius ~0.4, height ~0.62.
  static engine::MeshPtr CoilBody(int bands = 5, int segments = 28);
  // The spool a thread is wound on: flanges and core (sub-mesh 0), with a hole through the top.
  static engine::MeshPtr SpoolCore(int segments = 28);
  // A spool with its thread: sub-mesh 0 the thread (`fill` 0..1 of the room between the
  // flanges), sub-mesh 1 the spool.
  static engine::MeshPtr Spool(float fill = 1, int segments = 28);
  // A rounded floor tile slab, `size` across, with a bevelled top edge (sub-mesh 0 the top,
  // sub-mesh 1 the sides).
  static engine::MeshPtr RoundedTile(float size = 0.94f, float height = 0.12f, float radius = 0.16f);
  // A wall piece of a cell: one block that reaches the cell's edge on its connected sides
  // (so neighbouring pieces join) and is rounded elsewhere. Sub-mesh 0 the top, 1 the sides.
  static engine::MeshPtr WallPiece(WallShape shape, float height = 0.7f);
  // A tube lying along +z with its mouth at +z: sub-mesh 0 the body, sub-mesh 1 the mouth's
  // rim and inside.
  static engine::MeshPtr Tube(float radius = 0.36f, float length = 0.9f, int segments = 24);
  // A low, smooth disc (a coin): radius, thickness, centred on y = thickness / 2.
  static engine::MeshPtr Coin(float radius = 0.4f, float thickness = 0.08f, int segments = 28);
};

}  // namespace loom
