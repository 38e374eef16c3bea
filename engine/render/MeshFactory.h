#pragma once
// Procedural mesh builders: surfaces of revolution (lathe) and profiles swept around rounded
// rectangles (sweep), with smooth normals where the profile is round and hard edges where it is
// marked sharp; a few primitives (box, quad, sphere, cylinder); and a soft darkening towards a
// shape's base baked into its vertex colours. A display uses material i for sub-mesh i. The
// game's own pieces are built from these in the game.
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

  // An axis-aligned box centred on the origin (sub-mesh 0).
  static MeshPtr Box(Vec3 size = {1, 1, 1});
  // A quad in the x–y plane facing −z (towards a camera looking along +z), centred.
  static MeshPtr Quad(Vec2 size = {1, 1});
  static MeshPtr Sphere(float radius = 0.5f, int segments = 24, int rings = 12);
  // Stands on y = 0, closed at both ends (sub-mesh 0).
  static MeshPtr Cylinder(float radius = 0.5f, float height = 1, int segments = 24);

  // Darkens vertex colours towards y = `y0` (factor `atBase`) up to y = `y1` (factor 1).
  static void BakeBaseShade(Mesh& mesh, float y0, float y1, float atBase = 0.72f);
};

}  // namespace engine
