/*
 * Lays out a text block and queues its glyph triangles, in the node's plane or facing the camera.
 * Style setters store their value and push the whole style to the block through ApplyStyle, while
 * colours go to it directly. Collect first matches the raster scale to the size on screen, then
 * takes the mesh, projects it and adds one span per drawable sub-mesh.
 */
#include "engine/render/WorldText.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/AtlasTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

WorldText::WorldText() {
  style_.size = 0.5f;
  style_.align = TextAlign::Center;
  style_.verticalAlign = TextVerticalAlign::Middle;
  style_.wrap = false;
  ApplyStyle();
  block_.SetColor({1, 1, 1, 1});
}

void WorldText::ApplyStyle() {
  block_.SetStyle(style_);
  // Centres the box on the node: a width of 4 runs from x = -2 to 2. A width of 0 leaves it at the
  // origin.
  block_.SetBox({width_ > 0 ? -width_ / 2 : 0, 0, width_, 0});
}

void WorldText::SetFontSize(float size) {
  style_.size = size > 1e-4f ? size : 1e-4f;
  ApplyStyle();
}
void WorldText::SetColor(const Color& c) {
  color_ = c;
  block_.SetColor({c.r, c.g, c.b, c.a});
}
void WorldText::SetOutlineColor(const Color& c) {
  outlineColor_ = c;
  block_.SetOutlineColor({c.r, c.g, c.b, c.a});
}
void WorldText::SetOutlineWidth(float w) {
  style_.outlineWidth = w > 0 ? w : 0;
  ApplyStyle();
}
void WorldText::SetWeight(FontWeight w) {
  style_.weight = w;
  ApplyStyle();
}
void WorldText::SetAlignment(TextAlign h, TextVerticalAlign v) {
  style_.align = h;
  style_.verticalAlign = v;
  ApplyStyle();
}
void WorldText::SetLanguage(std::string language) {
  style_.language = std::move(language);
  ApplyStyle();
}
void WorldText::SetWidth(float width) {
  width_ = width > 0 ? width : 0;
  // Wrapping follows the width, so zero or a negative value turns it off again.
  style_.wrap = width_ > 0;
  ApplyStyle();
}

TextRect WorldText::bounds() { return block_.Layout().bounds; }

void WorldText::Collect(RenderQueue& queue) {
  if (block_.Text().empty()) return;
  // Rasterise at the on-screen size (the main camera's, so several cameras do not fight),
  // in quarter steps so small scale animations do not lay the text out again.
  const Camera* cam = Camera::primary();
  float ppu = cam ? cam->pixelsPerUnit() : queue.pixelsPerUnit();
  Vec3 s = transform().worldScale();
  // The larger axis decides, and fabs keeps mirrored nodes working. At 40 pixels per unit and
  // scale 1.004, 40.16 × 4 rounds to 161, giving 40.25.
  float raster = std::round(ppu * std::max(std::fabs(s.x), std::fabs(s.y)) * 4) / 4;
  // The value is a multiple of 0.25, so this catches only 0, reached below 0.125 pixels per unit.
  if (raster < 0.25f) return;
  if (raster != style_.rasterScale) {
    style_.rasterScale = raster;
    ApplyStyle();
  }
  // Taken after the raster scale is settled, since that scale is part of the style the mesh is
  // built from.
  const TextMesh& mesh = block_.Mesh();

  Mat4 m;
  if (facing_ == SpriteFacing::Camera) {
    Vec3 p = transform().position();
    Vec3 rx = queue.viewRight() * s.x, ry = queue.viewUp() * s.y;
    Mat4 local;
    local.m[0][0] = rx.x; local.m[0][1] = rx.y; local.m[0][2] = rx.z;
    local.m[1][0] = ry.x; local.m[1][1] = ry.y; local.m[1][2] = ry.z;
    local.m[3][0] = p.x;  local.m[3][1] = p.y;  local.m[3][2] = p.z;
    m = queue.worldToScreen() * local;
  } else {
    m = queue.worldToScreen() * transform().localToWorld();
  }
  // One depth, at the node's origin, serves the whole text, so it is kept or dropped as a unit.
  float depth = m.ApplyToPoint({0, 0, 0}).z;
  if (!queue.InDepthRange(depth)) return;
  for (const TextSubMesh& sub : mesh.subMeshes) {
    const Texture* tex = AtlasTextures::Page(sub.page);
    // A sub-mesh whose page has no texture is skipped; the others are still drawn.
    if (!tex || sub.vertices.empty()) continue;
    auto span = queue.Add(*this, depth, static_cast<int>(sub.vertices.size()),
                          static_cast<int>(sub.indices.size()), tex);
    for (std::size_t i = 0; i < sub.vertices.size(); ++i) {
      const TextVertex& v = sub.vertices[i];
      Vec3 p = m.ApplyToPoint({v.x, v.y, 0});
      span.vertices[i] = {p.x, p.y, v.u, v.v, Color32::From(Color{v.color.r, v.color.g, v.color.b, v.color.a})};
    }
    // Copied unchanged, because each sub-mesh has its own span and the indices count from that
    // span's first vertex.
    std::copy(sub.indices.begin(), sub.indices.end(), span.indices);
  }
}

}  // namespace engine
