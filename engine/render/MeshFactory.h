#pragma once
// Our low-poly procedural meshes, sized for a board whose tiles are one unit apart. Every shape
// stands on y = 0 (its base) centred on the origin unless told otherwise, has smooth normals
// where the surface is round and hard edges where it is not, and bakes a soft darkening towards
// its base into the vertex colours so pieces sit on the board. Sub-mesh numbers are given per
// shape: a display uses material i for sub-mesh i.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

// A profile point for lathe and sweep shapes: (r, y) with r the distance out from the axis or
// the path. `sharp` makes a hard edge there.
struct ProfilePoint {
  float r = 0, y = 0;
  bool sharp = false;
};

// Wall shapes by the cell's wall value: a lone block, a straight run along x, an end (open to
// +x), a corner (+x and +z), a T (−x, +x and +z) and a cross.
enum class WallShape { Block = 0, Straight = 1, End = 2, Corner = 3, Tee = 4, Cross = 5 };

class MeshFactory {
 public:
  // Surface of revolution about the y axis; `subMesh` receives it. Profile from bottom to top.
  static void Lathe(Mesh& out, const std::vector<ProfilePoint>& profile, int segments, int subMesh,
                    Color color = Color::White());
  // A profile swept along a closed rounded rectangle (width × depth, corner radius) in the
  // x–z plane; r offsets outwards from the path. With `capTop` the top is closed by a flat
  // face at the last profile point's height.
  static void Sweep(Mesh& out, float width, float depth, float cornerRadius, int cornerSegments,
                    const std::vector<ProfilePoint>& profile, int subMesh, bool capTop,
                    int capSubMesh, Color color = Color::White());
  // The same around the rectangle [x0, x1] × [z0, z1] with a radius per corner, in the order
  // (+x, +z), (−x, +z), (−x, −z), (+x, −z); a radius of 0 leaves that corner square. Sides
  // marked flat (+x, +z, −x, −z) ignore inward profile offsets, so a piece joins its
  // neighbour there without a groove.
  static void Sweep(Mesh& out, float x0, float x1, float z0, float z1, const float (&radii)[4],
                    int cornerSegments, const std::vector<ProfilePoint>& profile, int subMesh,
                    bool capTop, int capSubMesh, Color color = Color::White(),
                    const bool (&flatSides)[4] = kNoFlatSides);
  static constexpr bool kNoFlatSides[4] = {false, false, false, false};

  // Board coil: the wound thread body, bands of thread bulging around a core (sub-mesh 0),
  // radius ~0.4, height ~0.62.
  static MeshPtr CoilBody(int bands = 5, int segments = 28);
  // The spool a thread is wound on: flanges and core (sub-mesh 0), with a hole through the top.
  static MeshPtr SpoolCore(int segments = 28);
  // A spool with its thread: sub-mesh 0 the thread (`fill` 0..1 of the room between the
  // flanges), sub-mesh 1 the spool.
  static MeshPtr Spool(float fill = 1, int segments = 28);
  // A rounded floor tile slab, `size` across, with a bevelled top edge (sub-mesh 0 the top,
  // sub-mesh 1 the sides).
  static MeshPtr RoundedTile(float size = 0.94f, float height = 0.12f, float radius = 0.16f);
  // A wall piece of a cell: one block that reaches the cell's edge on its connected sides
  // (so neighbouring pieces join) and is rounded elsewhere. Sub-mesh 0 the top, 1 the sides.
  static MeshPtr WallPiece(WallShape shape, float height = 0.7f);
  // A tube lying along +z with its mouth at +z: sub-mesh 0 the body, sub-mesh 1 the mouth's
  // rim and inside.
  static MeshPtr Tube(float radius = 0.36f, float length = 0.9f, int segments = 24);
  // An axis-aligned box centred on the origin (sub-mesh 0).
  static MeshPtr Box(Vec3 size = {1, 1, 1});
  // A quad in the x–y plane facing −z (towards a camera looking along +z), centred.
  static MeshPtr Quad(Vec2 size = {1, 1});
  static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
  static MeshPtr Cylinder(float radius = 0.5f, float height = 1, int segments = 24);
  // A low, smooth disc (a coin): radius, thickness, centred on y = thickness / 2.
  static MeshPtr Coin(float radius = 0.4f, float thickness = 0.08f, int segments = 28);

  // Darkens vertex colours towards y = `y0` (factor `atBase`) up to y = `y1` (factor 1).
  static void BakeBaseShade(Mesh& mesh, float y0, float y1, float atBase = 0.72f);
};

}  // namespace engine
