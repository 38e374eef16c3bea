/*
 * Generates mesh geometry, mainly by moving a profile around a path: a circle in Lathe, a rounded
 * rectangle in Sweep. ProfileNormals first derives the ring normals, then each profile point
 * becomes one ring of vertices, or two where an inner point is sharp, and neighbouring rings are
 * joined by triangles. Sphere and Cylinder prepare a profile for Lathe, while Box and Quad place
 * their vertices directly. Lathe and Sweep append to the mesh they are given, so several shapes
 * can share it.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rotates the segment's direction by a quarter turn, so a profile running upwards gets an outward
// normal: (1, 0) to (1, 2) gives (1, 0), and a segment running inwards at constant height gives
// (0, 1). Coinciding points fall back to straight outwards instead of dividing by zero.
Vec2 SegmentNormal(const ProfilePoint& a, const ProfilePoint& b) {
  float dr = b.r - a.r, dy = b.y - a.y;
  float l = std::sqrt(dr * dr + dy * dy);
  if (l < 1e-9f) return {1, 0};
  return {dy / l, -dr / l};
}

// For each profile point: the normal of the ring used by the segment below it and of the one
// used by the segment above (equal unless the point is sharp).
struct RingNormals {
  Vec2 below, above;
  bool split;
};

// Needs at least two points, since n − 1 would wrap for none; Lathe and Sweep return early
// otherwise. The end points have a single neighbouring segment, so their sharp flag has no effect.
std::vector<RingNormals> ProfileNormals(const std::vector<ProfilePoint>& p) {
  const std::size_t n = p.size();
  std::vector<Vec2> seg(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i) seg[i] = SegmentNormal(p[i], p[i + 1]);
  std::vector<RingNormals> out(n);
  for (std::size_t j = 0; j < n; ++j) {
    if (j == 0) {
      out[j] = {seg[0], seg[0], false};
    } else if (j == n - 1) {
      out[j] = {seg[n - 2], seg[n - 2], false};
    } else if (p[j].sharp) {
      out[j] = {seg[j - 1], seg[j], true};
    } else {
      Vec2 s = seg[j - 1] + seg[j];
      float l = s.Length();
      // Opposite normals cancel out where the profile doubles back; the segment above then
      // decides.
      Vec2 avg = l > 1e-6f ? s / l : seg[j];
      out[j] = {avg, avg, false};
    }
  }
  return out;
}

// A closed path around a rounded rectangle in the x–z plane, in increasing angle (from +x
// towards +z), the first point repeated at the end. Points carry their outward normal.
struct PathPoint {
  Vec2 p, n;
  Vec2 partner;  // at a square corner: the normal of the other point in the same place
};

std::vector<PathPoint> RoundedRectPath(float x0, float x1, float z0, float z1, const float (&radii)[4], int segs) {
  const float hx = (x1 - x0) / 2, hz = (z1 - z0) / 2, cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
  const Vec2 corner[4] = {{cx + hx, cz + hz}, {cx - hx, cz + hz}, {cx - hx, cz - hz}, {cx + hx, cz - hz}};
  const Vec2 inward[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<PathPoint> out;
  for (int c = 0; c < 4; ++c) {
    // Limiting the radius to half the shorter side keeps the arcs of two corners from overlapping.
    float R = std::clamp(radii[c], 0.0f, std::min(hx, hz));
    int n = R > 0 ? std::max(segs, 1) : 1;
    Vec2 centre = corner[c] + inward[c] * R;
    // Both ends of the arc are included: four rounded corners with 4 segments give 4 × 5 = 20
    // points, and a square corner gives two. The straight sides are the gaps between corners.
    for (int i = 0; i <= n; ++i) {
      float a = (c * 90.0f + 90.0f * static_cast<float>(i) / static_cast<float>(n)) * kRadPerDeg;
      Vec2 nrm{std::cos(a), std::sin(a)};
      // A square corner keeps the side normals on either side of it (a hard edge).
      if (R <= 0) nrm = i == 0 ? Vec2{std::round(std::cos(c * kPi / 2)), std::round(std::sin(c * kPi / 2))}
                               : Vec2{std::round(std::cos((c + 1) * kPi / 2)), std::round(std::sin((c + 1) * kPi / 2))};
      out.push_back({centre + nrm * R, nrm, {}});
    }
    if (R <= 0) {
      out[out.size() - 2].partner = out.back().n;
      out.back().partner = out[out.size() - 2].n;
    }
  }
  out.push_back(out.front());
  return out;
}

float Smooth(float t) {
  t = Clamp01(t);
  return t * t * (3 - 2 * t);
}

}  // namespace

void MeshFactory::Lathe(Mesh& out, const std::vector<ProfilePoint>& profile, int segments,
                        int subMesh, Color color) {
  if (profile.size() < 2) return;
  segments = std::max(segments, 3);
  auto normals = ProfileNormals(profile);
  const std::size_t n = profile.size();
  std::vector<std::uint32_t> lowerRing(n), upperRing(n);  // ring start used below / above
  float totalY = std::max(1e-6f, std::fabs(profile.back().y - profile.front().y));
  auto ring = [&](const ProfilePoint& p, Vec2 nrm, float v) {
    std::uint32_t start = static_cast<std::uint32_t>(out.vertexCount());
    // The last vertex repeats the first position with u = 1 instead of 0, so a texture does not
    // run backwards across the seam.
    for (int k = 0; k <= segments; ++k) {
      float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
      float c = std::cos(a), s = std::sin(a);
      out.AddVertex({p.r * c, p.y, p.r * s}, Vec3{nrm.x * c, nrm.y, nrm.x * s}.Normalized(),
                    {static_cast<float>(k) / static_cast<float>(segments), v}, color);
    }
    return start;
  };
  for (std::size_t j = 0; j < n; ++j) {
    float v = std::fabs(profile[j].y - profile.front().y) / totalY;
    lowerRing[j] = ring(profile[j], normals[j].below, v);
    upperRing[j] = normals[j].split ? ring(profile[j], normals[j].above, v) : lowerRing[j];
  }
  for (std::size_t j = 0; j + 1 < n; ++j) {
    // A band takes the upper normals of its lower point and the lower normals of its upper point,
    // which is what turns a sharp point into a hard edge.
    std::uint32_t L = upperRing[j], U = lowerRing[j + 1];
    bool lowAxis = profile[j].r < 1e-6f, highAxis = profile[j + 1].r < 1e-6f;
    for (int k = 0; k < segments; ++k) {
      std::uint32_t A = L + k, B = L + k + 1, C = U + k + 1, D = U + k;
      // On the axis a whole ring shrinks to one point, so one of the two triangles would have no
      // area and is left out.
      if (!highAxis) out.AddTriangle(subMesh, A, D, C);
      if (!lowAxis) out.AddTriangle(subMesh, A, C, B);
    }
  }
  out.MarkChanged();
}

void MeshFactory::Sweep(Mesh& out, float width, float depth, float cornerRadius, int cornerSegments,
                        const std::vector<ProfilePoint>& profile, int subMesh, bool capTop,
                        int capSubMesh, Color color) {
  const float r[4] = {cornerRadius, cornerRadius, cornerRadius, cornerRadius};
  Sweep(out, -width / 2, width / 2, -depth / 2, depth / 2, r, cornerSegments, profile, subMesh, capTop,
        capSubMesh, color);
}

void MeshFactory::Sweep(Mesh& out, float x0, float x1, float z0, float z1, const float (&radii)[4],
                        int cornerSegments, const std::vector<ProfilePoint>& profile, int subMesh,
                        bool capTop, int capSubMesh, Color color, const bool (&flatSides)[4]) {
  if (profile.size() < 2) return;
  auto path = RoundedRectPath(x0, x1, z0, z1, radii, cornerSegments);
  // Path points on a flat side: their normal is that side's.
  auto flat = [&](Vec2 n) {
    // A cosine above 0.999 means within about 2.6 degrees of the side's direction, so the end
    // point of a rounded corner's arc counts as flat too.
    return (flatSides[0] && n.x > 0.999f) || (flatSides[1] && n.y > 0.999f) || (flatSides[2] && n.x < -0.999f) ||
           (flatSides[3] && n.y < -0.999f);
  };
  const float width = x1 - x0, depth = z1 - z0, cx = (x0 + x1) / 2, cz = (z0 + z1) / 2;
  auto normals = ProfileNormals(profile);
  const std::size_t n = profile.size();
  const int m = static_cast<int>(path.size());
  std::vector<std::uint32_t> lowerRing(n), upperRing(n);
  auto ring = [&](const ProfilePoint& p, Vec2 nrm) {
    std::uint32_t start = static_cast<std::uint32_t>(out.vertexCount());
    for (int k = 0; k < m; ++k) {
      const PathPoint& q = path[k];
      // With p.r = −0.1 and only +x flat, the flat-side point of a square (+x, +z) corner moves
      // 0.1 along −z and keeps its x, landing on the free side's point, so no gap opens. Between
      // two flat sides, or beside a rounded corner, inward offsets are dropped and outward ones
      // kept.
      const bool f = flat(q.n);
      // On a flat side, a corner shared with a free side follows that side's inset only.
      Vec2 xz = !f ? q.p + q.n * p.r
                   : (q.partner.Length() > 0.5f && !flat(q.partner) ? q.p + q.partner * p.r
                                                                     : q.p + q.n * std::max(p.r, 0.0f));
      Vec2 nr = f ? Vec2{1, 0} : nrm;  // a flat side stays upright all the way up
      out.AddVertex({xz.x, p.y, xz.y}, Vec3{nr.x * q.n.x, nr.y, nr.x * q.n.y}.Normalized(),
                    {(xz.x - cx) / std::max(width, 1e-6f) + 0.5f, 0.5f - (xz.y - cz) / std::max(depth, 1e-6f)}, color);
    }
    return start;
  };
  for (std::size_t j = 0; j < n; ++j) {
    lowerRing[j] = ring(profile[j], normals[j].below);
    upperRing[j] = normals[j].split ? ring(profile[j], normals[j].above) : lowerRing[j];
  }
  for (std::size_t j = 0; j + 1 < n; ++j) {
    std::uint32_t L = upperRing[j], U = lowerRing[j + 1];
    for (int k = 0; k + 1 < m; ++k) {
      // The path runs from +x towards +z, so the order A, D, C gives Cross(y, z) = x there,
      // pointing out of the wall.
      std::uint32_t A = L + k, B = L + k + 1, C = U + k + 1, D = U + k;
      out.AddTriangle(subMesh, A, D, C);
      out.AddTriangle(subMesh, A, C, B);
    }
  }
  if (capTop) {
    const ProfilePoint& top = profile.back();
    // The cap has vertices of its own because its normals point straight up while the wall's
    // follow the profile. Its rim repeats the ring's placement rules so that the two edges meet;
    // change them together.
    std::uint32_t centre = out.AddVertex({cx, top.y, cz}, {0, 1, 0}, {0.5f, 0.5f}, color);
    std::uint32_t start = static_cast<std::uint32_t>(out.vertexCount());
    for (int k = 0; k < m; ++k) {
      const PathPoint& q = path[k];
      const bool f = flat(q.n);
      Vec2 xz = !f ? q.p + q.n * top.r
                   : (q.partner.Length() > 0.5f && !flat(q.partner) ? q.p + q.partner * top.r
                                                                     : q.p + q.n * std::max(top.r, 0.0f));
      out.AddVertex({xz.x, top.y, xz.y}, {0, 1, 0},
                    {(xz.x - cx) / std::max(width, 1e-6f) + 0.5f, 0.5f - (xz.y - cz) / std::max(depth, 1e-6f)}, color);
    }
    // Stepping backwards around the path makes the fan face upwards.
    for (int k = 0; k + 1 < m; ++k) out.AddTriangle(capSubMesh, centre, start + k + 1, start + k);
  }
  out.MarkChanged();
}

void MeshFactory::BakeBaseShade(Mesh& mesh, float y0, float y1, float atBase) {
  mesh.colors.resize(mesh.positions.size(), Color::White());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    // A vertex a quarter of the way up gets Smooth = 0.156, so with atBase 0.72 its colour is
    // scaled by about 0.76. The factor multiplies the colour already there, so a second bake
    // darkens further; alpha is kept.
    float t = Smooth((mesh.positions[i].y - y0) / std::max(1e-6f, y1 - y0));
    float k = Lerp(atBase, 1.0f, t);
    Color& c = mesh.colors[i];
    c = {c.r * k, c.g * k, c.b * k, c.a};
  }
  mesh.MarkChanged();
}

MeshPtr MeshFactory::Box(Vec3 size) {
  auto mesh = std::make_shared<Mesh>("Box");
  const Vec3 h = size * 0.5f;
  struct Face {
    Vec3 n, u, v;
  };
  // u × v = n for each face, so the winding (a, b, c) with Cross(b − a, c − a) = n.
  const Face faces[6] = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
  for (const Face& f : faces) {
    Vec3 c = Scale(f.n, h), du = Scale(f.u, h), dv = Scale(f.v, h);
    // Faces do not share vertices, 24 in total, because a shared corner could hold just one normal
    // and one texture coordinate.
    std::uint32_t a = mesh->AddVertex(c - du - dv, f.n, {0, 1});
    std::uint32_t b = mesh->AddVertex(c + du - dv, f.n, {1, 1});
    std::uint32_t cc = mesh->AddVertex(c + du + dv, f.n, {1, 0});
    std::uint32_t d = mesh->AddVertex(c - du + dv, f.n, {0, 0});
    mesh->AddTriangle(0, a, b, cc);
    mesh->AddTriangle(0, a, cc, d);
  }
  return mesh;
}

MeshPtr MeshFactory::Quad(Vec2 size) {
  auto mesh = std::make_shared<Mesh>("Quad");
  const float x = size.x / 2, y = size.y / 2;
  const Vec3 n{0, 0, -1};
  std::uint32_t a = mesh->AddVertex({-x, -y, 0}, n, {0, 1});
  std::uint32_t b = mesh->AddVertex({-x, y, 0}, n, {0, 0});
  std::uint32_t c = mesh->AddVertex({x, y, 0}, n, {1, 0});
  std::uint32_t d = mesh->AddVertex({x, -y, 0}, n, {1, 1});
  // Cross(b − a, c − a) = −z: facing a camera that looks along +z.
  mesh->AddTriangle(0, a, b, c);
  mesh->AddTriangle(0, a, c, d);
  return mesh;
}

MeshPtr MeshFactory::Sphere(float radius, int segments, int rings) {
  auto mesh = std::make_shared<Mesh>("Sphere");
  rings = std::max(rings, 3);
  std::vector<ProfilePoint> p;
  for (int i = 0; i <= rings; ++i) {
    float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(rings);
    p.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  // cos(±π/2) is not exactly 0 in floats; exact zeros let Lathe's axis test recognise the poles at
  // any radius.
  p.front().r = 0;
  p.back().r = 0;
  Lathe(*mesh, p, segments, 0);
  // Lathe normals along a circle profile are radial already; make them exact.
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) mesh->normals[i] = mesh->positions[i].Normalized();
  return mesh;
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments) {
  auto mesh = std::make_shared<Mesh>("Cylinder");
  // The two sharp points separate the caps from the wall. With 24 segments this makes six rings of
  // 25 vertices and 24 + 48 + 24 = 96 triangles.
  std::vector<ProfilePoint> p = {{0, 0}, {radius, 0, true}, {radius, height, true}, {0, height}};
  Lathe(*mesh, p, segments, 0);
  return mesh;
}

}  // namespace engine
