/*
 * Builds the board's meshes in code from short profiles of radius or inset against height. Round
 * pieces are turned by Lathe, while the tile and the walls are swept around a rectangle. Several
 * builders then overwrite the vertex colours with a grey computed from each vertex's position, and
 * where BakeBaseShade is used it comes last, because those plain assignments would wipe out
 * earlier shading.
 */
#include "game/board/GameMeshes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshFactory.h"

namespace loom {

using engine::Clamp01;
using engine::Color;
using engine::kPi;
using engine::Lerp;
using engine::Mat4;
using engine::Mesh;
using engine::MeshFactory;
using engine::MeshPtr;
using engine::ProfilePoint;
using engine::Quat;
using engine::Vec3;

MeshPtr GameMeshes::CoilBody(int bands, int segments) {
  auto mesh = std::make_shared<Mesh>("CoilBody");
  // The band count divides the height below, so zero or a negative count becomes one band.
  bands = std::max(bands, 1);
  const float core = 0.385f, bulge = 0.03f, y0 = 0.05f, y1 = 0.53f, top = 0.62f;
  std::vector<ProfilePoint> p;
  p.push_back({0.33f, 0.0f});
  p.push_back({0.37f, 0.02f});
  const int per = 5;
  for (int b = 0; b < bands; ++b)
    for (int i = 0; i < per; ++i) {
      // u stops at 0.8, because the next band's first point closes the groove. With 3 bands each
      // is 0.16 high: band 1 starts at y 0.21 with radius 0.385 and swells to about 0.414 near its
      // middle.
      float u = static_cast<float>(i) / per;
      float y = y0 + (y1 - y0) * (static_cast<float>(b) + u) / static_cast<float>(bands);
      p.push_back({core + bulge * std::pow(std::sin(kPi * u), 0.6f), y, i == 0});
    }
  // The loop ends short of y1 (at about 0.498 with 3 bands), so this point closes the last groove.
  p.push_back({core, y1, true});
  p.push_back({core - 0.01f, y1 + 0.04f});
  p.push_back({core - 0.04f, top - 0.015f});
  p.push_back({core - 0.08f, top});
  // The top: rings of wound thread towards the hole.
  const int rings = 4;
  // Starts at 1 because the point at core - 0.08 is already in the profile. The radii run 0.266,
  // 0.228, 0.189, 0.15, and odd rings lie 0.004 lower, which makes the ripple.
  for (int i = 1; i <= rings; ++i) {
    float r = Lerp(core - 0.08f, 0.15f, static_cast<float>(i) / rings);
    p.push_back({r, top - 0.004f * static_cast<float>(i % 2)});
  }
  p.push_back({0.13f, top - 0.02f, true});
  p.push_back({0.125f, top - 0.12f});
  MeshFactory::Lathe(*mesh, p, segments, 0);
  // Grooves between the bands and on the top read darker.
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3& v = mesh->positions[i];
    float rr = std::sqrt(v.x * v.x + v.z * v.z);
    float k = 1;
    if (v.y > y0 && v.y < y1) {
      // Repeats the profile's band position: 0 in a groove, 0.5 on a crest, giving shades 0.8 to
      // 1. The strict height test above matters, since below y0 the sine would turn negative and
      // pow would return NaN.
      float u = std::fmod((v.y - y0) / (y1 - y0) * bands, 1.0f);
      k = 0.8f + 0.2f * std::pow(std::sin(kPi * u), 0.5f);
    } else if (v.y > top - 0.03f && rr < core - 0.07f) {
      k = 0.9f + 0.1f * std::cos(rr * 70.0f);
    }
    // Must follow the band test: the hole's lower edge at y 0.50 lies within the bands' height
    // range and would otherwise take their shade.
    if (v.y < top - 0.05f && rr < 0.14f) k = 0.45f;  // inside the hole
    mesh->colors[i] = {k, k, k, 1};
  }
  MeshFactory::BakeBaseShade(*mesh, 0, 0.3f, 0.7f);
  return mesh;
}

MeshPtr GameMeshes::SpoolCore(int segments) {
  auto mesh = std::make_shared<Mesh>("SpoolCore");
  // In CoilBody's coordinates the post's radius of 0.115 fits the hole's 0.125, and its foot at
  // 0.45 reaches below the hole's edge at 0.50. The wider collar stands above the body's top at
  // 0.62.
  std::vector<ProfilePoint> p = {
      {0.115f, 0.45f},        {0.115f, 0.70f, true}, {0.19f, 0.70f},        {0.215f, 0.715f},
      {0.225f, 0.74f},        {0.215f, 0.765f},      {0.19f, 0.78f, true},  {0.085f, 0.78f, true},
      {0.07f, 0.765f},        {0.065f, 0.70f},
  };
  MeshFactory::Lathe(*mesh, p, segments, 0);
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3& v = mesh->positions[i];
    float rr = std::sqrt(v.x * v.x + v.z * v.z);
    // Catches only the two innermost profile points, at radii 0.07 and 0.065, so the bore darkens
    // while the rim at 0.085 stays bright.
    float k = (rr < 0.08f && v.y < 0.775f) ? 0.5f : 1.0f;
    mesh->colors[i] = {k, k, k, 1};
  }
  return mesh;
}

MeshPtr GameMeshes::Spool(float fill, int segments) {
  auto mesh = std::make_shared<Mesh>("Spool");
  fill = Clamp01(fill);
  const float core = 0.17f, flange = 0.4f, fb = 0.09f, ft = 0.71f;
  // The thread: a slightly barrel-shaped roll between the flanges, wound in rows that each
  // bulge a little, so even a white thread shows its turns (a smooth roll read as a bare bobbin).
  if (fill > 0.01f) {
    // The roll's radius grows from 0.17 to 0.37, so half full gives 0.27. Even with the row bulge
    // added, a full roll stays inside the 0.4 flange.
    float R = core + (flange - 0.03f - core) * fill;
    std::vector<ProfilePoint> t;
    t.push_back({core, fb, true});
    constexpr int kRows = 13, kPerRow = 3;
    const float bulge = 0.012f + 0.008f * fill;
    for (int i = 0; i <= kRows * kPerRow; ++i) {
      float u = static_cast<float>(i) / (kRows * kPerRow);
      float y = Lerp(fb + 0.005f, ft - 0.005f, u);
      float row = std::fmod(u * kRows, 1.0f);
      float r = core + (R - core) * (0.93f + 0.07f * std::sin(kPi * u)) + bulge * std::sin(kPi * row);
      t.push_back({r, y, i == 0 || i == kRows * kPerRow});
    }
    t.push_back({core, ft});
    MeshFactory::Lathe(*mesh, t, segments, 0);
    // The seams between rows read darker, the crests lighter.
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
      float y = mesh->positions[i].y;
      // Inverts the height formula above to find the place within a row, so both must change
      // together. The lowest point, at fb, lies under the first row and gives a negative
      // remainder, which the clamp turns into the seam shade. This runs before the flanges are
      // added, so they get no stripes.
      float row = std::fmod((y - fb - 0.005f) / (ft - fb - 0.01f) * kRows, 1.0f);
      float k = 0.72f + 0.28f * std::sin(kPi * std::clamp(row, 0.f, 1.f));
      mesh->colors[i] = {k, k, k, 1};
    }
  }
  std::vector<ProfilePoint> s = {
      {flange - 0.02f, 0.0f},  {flange, 0.02f},       {flange, fb - 0.02f},  {flange - 0.02f, fb, true},
      {core, fb, true},        {core, ft, true},      {flange - 0.02f, ft, true}, {flange, ft + 0.02f},
      {flange, 0.78f},         {flange - 0.02f, 0.8f, true}, {0.09f, 0.8f, true}, {0.07f, 0.72f},
  };
  // Index 1 keeps the flanges and core apart from the thread's 0. With fill at 0.01 or less this
  // is the only part built.
  MeshFactory::Lathe(*mesh, s, segments, 1);
  MeshFactory::BakeBaseShade(*mesh, 0, 0.25f, 0.75f);
  return mesh;
}

MeshPtr GameMeshes::RoundedTile(float size, float height, float radius) {
  auto mesh = std::make_shared<Mesh>("RoundedTile");
  // The bevel shrinks with thin tiles so that some upright side remains: a height of 0.1 gives a
  // bevel of 0.045 and a side of 0.055.
  const float bevel = std::min(0.05f, height * 0.45f);
  std::vector<ProfilePoint> p = {{0, 0}, {0, height - bevel, true}, {-bevel * 0.35f, height - bevel * 0.3f},
                                 {-bevel, height, true}};
  MeshFactory::Sweep(*mesh, size, size, radius, 5, p, 1, true, 0);
  // A soft radial lift towards the middle of the top.
  for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
    const Vec3& v = mesh->positions[i];
    // 0.7 of the size is about half the diagonal, so d runs from 0 at the centre to roughly 1
    // towards the corners. Only vertices at full height are shaded, with a small tolerance for
    // rounding.
    float d = std::sqrt(v.x * v.x + v.z * v.z) / (size * 0.7f);
    float k = v.y >= height - 1e-4f ? Lerp(1.0f, 0.93f, Clamp01(d)) : 1.0f;
    mesh->colors[i] = {k, k, k, 1};
  }
  MeshFactory::BakeBaseShade(*mesh, 0, height, 0.8f);
  return mesh;
}

MeshPtr GameMeshes::WallPiece(WallShape shape, float height) {
  auto mesh = std::make_shared<Mesh>("Wall");
  // The bevel is fixed here, so height has to exceed 0.07 or the profile would dip below the
  // floor.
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
  // The corners go +x+z, -x+z, -x-z, +x-z. End, with only +x connected, gets 0, R, R, 0.
  const float radii[4] = {(!arm[1] && !arm[3]) ? R : 0, (!arm[0] && !arm[3]) ? R : 0,
                          (!arm[0] && !arm[2]) ? R : 0, (!arm[1] && !arm[2]) ? R : 0};
  // The sides here go +x, +z, -x, -z, which is not the order of arm.
  const bool flatSides[4] = {arm[1], arm[3], arm[0], arm[2]};
  MeshFactory::Sweep(*mesh, x0, x1, z0, z1, radii, 5, p, 1, true, 0, Color::White(), flatSides);
  MeshFactory::BakeBaseShade(*mesh, 0, height, 0.7f);
  return mesh;
}

MeshPtr GameMeshes::Tube(float radius, float length, int segments) {
  Mesh lathe;
  const float h = length / 2, e = 0.05f, wall = radius * 0.28f, inner = radius - wall;
  std::vector<ProfilePoint> body = {{0, -h},           {radius - e, -h, true}, {radius - e * 0.3f, -h + e * 0.3f},
                                    {radius, -h + e},  {radius, h - e, true},  {radius - e * 0.2f, h - e * 0.2f},
                                    {radius - e * 0.6f, h}};
  MeshFactory::Lathe(lathe, body, segments, 0);
  // The mouth turns inward at the rim and drops to a floor 35% of the length down, so the tube
  // looks open without being hollow throughout.
  std::vector<ProfilePoint> mouth = {{radius - e * 0.6f, h}, {inner, h, true}, {inner, h - 0.35f * length, true},
                                     {0, h - 0.35f * length}};
  // Remembers where the mouth's vertices begin, so the darkening leaves the outer body alone.
  // Depth is 0 at the rim and 1 at the floor, giving shades 1 and 0.3.
  std::size_t before = lathe.positions.size();
  MeshFactory::Lathe(lathe, mouth, segments, 1);
  for (std::size_t i = before; i < lathe.positions.size(); ++i) {
    float depthIn = (h - lathe.positions[i].y) / (0.35f * length);
    float k = Lerp(1.0f, 0.3f, Clamp01(depthIn * 1.5f));
    lathe.colors[i] = {k, k, k, 1};
  }
  auto mesh = std::make_shared<Mesh>("Tube");
  // Lay the axis along +z, resting on the floor.
  mesh->Append(lathe, Mat4::Compose({0, radius, 0}, Quat::FromAngles(90, 0, 0), Vec3::One()));
  // Baked only after the tube is laid down, because the shade depends on height and the upright
  // lathe had its length along y.
  MeshFactory::BakeBaseShade(*mesh, 0, radius * 1.2f, 0.72f);
  return mesh;
}

MeshPtr GameMeshes::Coin(float radius, float thickness, int segments) {
  auto mesh = std::make_shared<Mesh>("Coin");
  const float t = thickness, e = t * 0.35f;
  // The profile starts and ends on the axis, which closes both faces. The top face is sunk to 0.85
  // of the thickness inside a raised rim. The rim needs radius - e above 0.8 of the radius, so
  // thickness must stay under about 0.57 of it.
  std::vector<ProfilePoint> p = {{0, 0},          {radius - e, 0, true},  {radius, e},
                                 {radius, t - e}, {radius - e, t, true},  {radius * 0.8f, t, true},
                                 {radius * 0.78f, t * 0.85f, true}, {0, t * 0.85f}};
  MeshFactory::Lathe(*mesh, p, segments, 0);
  return mesh;
}

}  // namespace loom
