#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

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
    float R = std::clamp(radii[c], 0.0f, std::min(hx, hz));
    int n = R > 0 ? std::max(segs, 1) : 1;
    Vec2 centre = corner[c] + inward[c] * R;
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
    std::uint32_t L = upperRing[j], U = lowerRing[j + 1];
    bool lowAxis = profile[j].r < 1e-6f, highAxis = profile[j + 1].r < 1e-6f;
    for (int k = 0; k < segments; ++k) {
      std::uint32_t A = L + k, B = L + k + 1, C = U + k + 1, D = U + k;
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
      std::uint32_t A = L + k, B = L + k + 1, C = U + k + 1, D = U + k;
      out.AddTriangle(subMesh, A, D, C);
      out.AddTriangle(subMesh, A, C, B);
    }
  }
  if (capTop) {
    const ProfilePoint& top = profile.back();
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
    for (int k = 0; k + 1 < m; ++k) out.AddTriangle(capSubMesh, centre, start + k + 1, start + k);
  }
  out.MarkChanged();
}

void MeshFactory::BakeBaseShade(Mesh& mesh, float y0, float y1, float atBase) {
  mesh.colors.resize(mesh.positions.size(), Color::White());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    float t = Smooth((mesh.positions[i].y - y0) / std::max(1e-6f, y1 - y0));
    float k = Lerp(atBase, 1.0f, t);
    Color& c = mesh.colors[i];
    c = {c.r * k, c.g * k, c.b * k, c.a};
  }
  mesh.MarkChanged();
}

MeshPtr MeshFactory::CoilBody(int bands, int segments) {
  auto mesh = std::make_shared<Mesh>("CoilBody");
  bands = std::max(bands, 1);
  const float core = 0.385f, bulge = 0.03f, y0 = 0.05f, y1 = 0.53f, top = 0.62f;
  std::vector<ProfilePoint> p;
  p.push_back({0.33f, 0.0f});
  p.push_back({0.37f, 0.02f});
  const int per = 5;
  for (int b = 0; b < bands; ++b)
    for (int i = 0; i < per; ++i) {
      float u = static_cast<float>(i) / per;
      float y = y0 + (y1 - y0) * (static_cast<float>(b) + u) / static_cast<float>(bands);
      p.push_back({core + bulge * std::pow(std::sin(kPi * u), 0.6f), y, i == 0});
    }
  p.push_back({core, y1, true});
  p.push_back({core - 0.01f, y1 + 0.04f});
  p.push_back({core - 0.04f, top - 0.015f});
  p.push_back({core - 0.08f, top});
  // The top: rings of wound thread towards the hole.
  const int rings = 4;
  for (int i = 1; i <= rings; ++i) {
    float r = Lerp(core - 0.08f, 0.15f, static_cast<float>(i) / rings);
    p.push_back({r, top - 0.004f * static_cast<float>(i % 2)});
  }
  p.push_back({0.13f, top - 0.02f, true});
  p.push_back({0.125f, top - 0.12f});
  Lathe(*mesh, p, segments, 0);
  // Grooves between the bands and on the top read darker.
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3& v = mesh->positions[i];
    float rr = std::sqrt(v.x * v.x + v.z * v.z);
    float k = 1;
    if (v.y > y0 && v.y < y1) {
      float u = std::fmod((v.y - y0) / (y1 - y0) * bands, 1.0f);
      k = 0.8f + 0.2f * std::pow(std::sin(kPi * u), 0.5f);
    } else if (v.y > top - 0.03f && rr < core - 0.07f) {
      k = 0.9f + 0.1f * std::cos(rr * 70.0f);
    }
    if (v.y < top - 0.05f && rr < 0.14f) k = 0.45f;  // inside the hole
    mesh->colors[i] = {k, k, k, 1};
  }
  BakeBaseShade(*mesh, 0, 0.3f, 0.7f);
  return mesh;
}

MeshPtr MeshFactory::SpoolCore(int segments) {
  auto mesh = std::make_shared<Mesh>("SpoolCore");
  std::vector<ProfilePoint> p = {
      {0.115f, 0.45f},        {0.115f, 0.70f, true}, {0.19f, 0.70f},        {0.215f, 0.715f},
      {0.225f, 0.74f},        {0.215f, 0.765f},      {0.19f, 0.78f, true},  {0.085f, 0.78f, true},
      {0.07f, 0.765f},        {0.065f, 0.70f},
  };
  Lathe(*mesh, p, segments, 0);
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3& v = mesh->positions[i];
    float rr = std::sqrt(v.x * v.x + v.z * v.z);
    float k = (rr < 0.08f && v.y < 0.775f) ? 0.5f : 1.0f;
    mesh->colors[i] = {k, k, k, 1};
  }
  return mesh;
}

MeshPtr MeshFactory::Spool(float fill, int segments) {
  auto mesh = std::make_shared<Mesh>("Spool");
  fill = Clamp01(fill);
  const float core = 0.17f, flange = 0.4f, fb = 0.09f, ft = 0.71f;
  // The thread: a slightly barrel-shaped roll between the flanges.
  if (fill > 0.01f) {
    float R = core + (flange - 0.03f - core) * fill;
    std::vector<ProfilePoint> t;
    t.push_back({core, fb, true});
    const int steps = 10;
    for (int i = 0; i <= steps; ++i) {
      float u = static_cast<float>(i) / steps;
      float y = Lerp(fb + 0.005f, ft - 0.005f, u);
      float r = core + (R - core) * (0.93f + 0.07f * std::sin(kPi * u));
      t.push_back({r, y, i == 0 || i == steps});
    }
    t.push_back({core, ft});
    Lathe(*mesh, t, segments, 0);
    // Wound rows: fine stripes along the height.
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
      float y = mesh->positions[i].y;
      float k = 0.9f + 0.1f * std::cos((y - fb) * 2 * kPi * 14);
      mesh->colors[i] = {k, k, k, 1};
    }
  }
  std::vector<ProfilePoint> s = {
      {flange - 0.02f, 0.0f},  {flange, 0.02f},       {flange, fb - 0.02f},  {flange - 0.02f, fb, true},
      {core, fb, true},        {core, ft, true},      {flange - 0.02f, ft, true}, {flange, ft + 0.02f},
      {flange, 0.78f},         {flange - 0.02f, 0.8f, true}, {0.09f, 0.8f, true}, {0.07f, 0.72f},
  };
  Lathe(*mesh, s, segments, 1);
  BakeBaseShade(*mesh, 0, 0.25f, 0.75f);
  return mesh;
}

MeshPtr MeshFactory::RoundedTile(float size, float height, float radius) {
  auto mesh = std::make_shared<Mesh>("RoundedTile");
  const float bevel = std::min(0.05f, height * 0.45f);
  std::vector<ProfilePoint> p = {{0, 0}, {0, height - bevel, true}, {-bevel * 0.35f, height - bevel * 0.3f},
                                 {-bevel, height, true}};
  Sweep(*mesh, size, size, radius, 5, p, 1, true, 0);
  // A soft radial lift towards the middle of the top.
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3& v = mesh->positions[i];
    float d = std::sqrt(v.x * v.x + v.z * v.z) / (size * 0.7f);
    float k = v.y >= height - 1e-4f ? Lerp(1.0f, 0.93f, Clamp01(d)) : 1.0f;
    mesh->colors[i] = {k, k, k, 1};
  }
  BakeBaseShade(*mesh, 0, height, 0.8f);
  return mesh;
}

MeshPtr MeshFactory::WallPiece(WallShape shape, float height) {
  auto mesh = std::make_shared<Mesh>("Wall");
  const float bevel = 0.07f, h = 0.42f, R = 0.2f;
  std::vector<ProfilePoint> p = {{0, 0}, {0, height - bevel, true}, {-bevel * 0.35f, height - bevel * 0.3f},
                                 {-bevel, height, true}};
  bool arm[4] = {false, false, false, false};  // −x, +x, −z, +z
  switch (shape) {
    case WallShape::Block: break;
    case WallShape::Straight: arm[0] = arm[1] = true; break;
    case WallShape::End: arm[1] = true; break;
    case WallShape::Corner: arm[1] = arm[3] = true; break;
    case WallShape::Tee: arm[0] = arm[1] = arm[3] = true; break;
    case WallShape::Cross: arm[0] = arm[1] = arm[2] = arm[3] = true; break;
  }
  // One block reaching the cell edge on connected sides; a corner is round only where both of
  // its sides are free.
  const float x0 = arm[0] ? -0.5f : -h, x1 = arm[1] ? 0.5f : h;
  const float z0 = arm[2] ? -0.5f : -h, z1 = arm[3] ? 0.5f : h;
  const float radii[4] = {(!arm[1] && !arm[3]) ? R : 0, (!arm[0] && !arm[3]) ? R : 0,
                          (!arm[0] && !arm[2]) ? R : 0, (!arm[1] && !arm[2]) ? R : 0};
  const bool flatSides[4] = {arm[1], arm[3], arm[0], arm[2]};
  Sweep(*mesh, x0, x1, z0, z1, radii, 5, p, 1, true, 0, Color::White(), flatSides);
  BakeBaseShade(*mesh, 0, height, 0.7f);
  return mesh;
}

MeshPtr MeshFactory::Tube(float radius, float length, int segments) {
  Mesh lathe;
  const float h = length / 2, e = 0.05f, wall = radius * 0.28f, inner = radius - wall;
  std::vector<ProfilePoint> body = {{0, -h},           {radius - e, -h, true}, {radius - e * 0.3f, -h + e * 0.3f},
                                    {radius, -h + e},  {radius, h - e, true},  {radius - e * 0.2f, h - e * 0.2f},
                                    {radius - e * 0.6f, h}};
  Lathe(lathe, body, segments, 0);
  std::vector<ProfilePoint> mouth = {{radius - e * 0.6f, h}, {inner, h, true}, {inner, h - 0.35f * length, true},
                                     {0, h - 0.35f * length}};
  std::size_t before = lathe.positions.size();
  Lathe(lathe, mouth, segments, 1);
  for (std::size_t i = before; i < lathe.positions.size(); ++i) {
    float depthIn = (h - lathe.positions[i].y) / (0.35f * length);
    float k = Lerp(1.0f, 0.3f, Clamp01(depthIn * 1.5f));
    lathe.colors[i] = {k, k, k, 1};
  }
  auto mesh = std::make_shared<Mesh>("Tube");
  // Lay the axis along +z, resting on the floor.
  mesh->Append(lathe, Mat4::Compose({0, radius, 0}, Quat::FromAngles(90, 0, 0), Vec3::One()));
  BakeBaseShade(*mesh, 0, radius * 1.2f, 0.72f);
  return mesh;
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
  p.front().r = 0;
  p.back().r = 0;
  Lathe(*mesh, p, segments, 0);
  // Lathe normals along a circle profile are radial already; make them exact.
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) mesh->normals[i] = mesh->positions[i].Normalized();
  return mesh;
}

MeshPtr MeshFactory::Cylinder(float radius, float height, int segments) {
  auto mesh = std::make_shared<Mesh>("Cylinder");
  std::vector<ProfilePoint> p = {{0, 0}, {radius, 0, true}, {radius, height, true}, {0, height}};
  Lathe(*mesh, p, segments, 0);
  return mesh;
}

MeshPtr MeshFactory::Coin(float radius, float thickness, int segments) {
  auto mesh = std::make_shared<Mesh>("Coin");
  const float t = thickness, e = t * 0.35f;
  std::vector<ProfilePoint> p = {{0, 0},          {radius - e, 0, true},  {radius, e},
                                 {radius, t - e}, {radius - e, t, true},  {radius * 0.8f, t, true},
                                 {radius * 0.78f, t * 0.85f, true}, {0, t * 0.85f}};
  Lathe(*mesh, p, segments, 0);
  return mesh;
}

}  // namespace engine
