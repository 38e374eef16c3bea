#pragma once
// The geometry a UI element draws, in its rect's local space (reference units, y up): parts of
// triangles, one per texture. Texture coordinates run u right and v down from the image's
// top-left. Vertex colours are multiplied at draw time by the element's colour (or only its
// alpha, for effect parts such as shadows and outlines), its tint and its group alpha, so a fade
// never rebuilds geometry.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class Texture;

struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

struct UiMeshPart {
  // What the element's colour does to this part: multiply it, or lend it only its alpha.
  enum class ColorUse : std::uint8_t { Full, AlphaOnly };
  const Texture* texture = nullptr;  // null: vertex colour only
  BlendMode blend = BlendMode::Alpha;
  ColorUse colorUse = ColorUse::Full;
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;

  void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  // A quad from bottom-left, top-left, top-right, bottom-right.
  void AddQuad(const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br) {
    auto i = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(tl);
    vertices.push_back(tr);
    vertices.push_back(br);
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i + 2, i + 3, i);
  }
  // An axis-aligned quad with its uv rectangle (u0, v0 top-left; u1, v1 bottom-right).
  void AddRect(Rect r, Vec2 uvTopLeft, Vec2 uvBottomRight, Color c = Color::White()) {
    AddQuad({{r.x, r.y}, {uvTopLeft.x, uvBottomRight.y}, c},
            {{r.x, r.top()}, {uvTopLeft.x, uvTopLeft.y}, c},
            {{r.right(), r.top()}, {uvBottomRight.x, uvTopLeft.y}, c},
            {{r.right(), r.y}, {uvBottomRight.x, uvBottomRight.y}, c});
  }
};

struct UiMesh {
  std::vector<UiMeshPart> parts;

  void Clear() { parts.clear(); }
  bool empty() const {
    for (auto& p : parts)
      if (!p.indices.empty()) return false;
    return true;
  }
  // The last part if it draws with this texture and colour use, else a new one.
  UiMeshPart& Part(const Texture* texture, UiMeshPart::ColorUse use = UiMeshPart::ColorUse::Full,
                   BlendMode blend = BlendMode::Alpha) {
    if (parts.empty() || parts.back().texture != texture || parts.back().colorUse != use ||
        parts.back().blend != blend) {
      parts.emplace_back();
      parts.back().texture = texture;
      parts.back().colorUse = use;
      parts.back().blend = blend;
    }
    return parts.back();
  }
  // Area covered by the triangles (overlaps counted twice): for tests and fill checks.
  float Area() const {
    float a = 0;
    for (auto& p : parts)
      for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        Vec2 v0 = p.vertices[p.indices[i]].position, v1 = p.vertices[p.indices[i + 1]].position,
             v2 = p.vertices[p.indices[i + 2]].position;
        a += std::fabs((v1.x - v0.x) * (v2.y - v0.y) - (v2.x - v0.x) * (v1.y - v0.y)) * 0.5f;
      }
    return a;
  }
};

}  // namespace engine
