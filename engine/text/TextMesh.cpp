/*
 * Turns a TextLayout into vertex and index lists grouped by atlas page and layer. Build copies the
 * quads and records where each glyph's vertices landed, so they can be found and moved later.
 * Changes to the mesh bump version, which is not reset even by Clear.
 */
#include "engine/text/TextMesh.h"

namespace engine {
namespace {

// Returns an index because a later push_back may move the sub-meshes.
int SubMeshFor(std::vector<TextSubMesh>& subs, int page, bool outline) {
  for (size_t i = 0; i < subs.size(); ++i)
    if (subs[i].page == page && subs[i].outline == outline) return static_cast<int>(i);
  subs.push_back({page, outline, {}, {}});
  return static_cast<int>(subs.size()) - 1;
}

int AddQuad(TextSubMesh& sub, const TextQuad& q, TextColor c) {
  const int first = static_cast<int>(sub.vertices.size());
  sub.vertices.push_back({q.x0, q.y0, q.u0, q.v1, c});
  sub.vertices.push_back({q.x0, q.y1, q.u0, q.v0, c});
  sub.vertices.push_back({q.x1, q.y1, q.u1, q.v0, c});
  sub.vertices.push_back({q.x1, q.y0, q.u1, q.v1, c});
  // Indices are relative to the sub-mesh: a quad starting at vertex 4 gives 4 5 6, 6 7 4.
  const auto b = static_cast<uint32_t>(first);
  for (uint32_t i : {0u, 1u, 2u, 2u, 3u, 0u}) sub.indices.push_back(b + i);
  return first;
}

}  // namespace

void TextMesh::Clear() {
  subMeshes.clear();
  glyphs.clear();
  bounds = {};
  ++version;
}

void TextMesh::Build(const TextLayout& layout, TextColor color, TextColor outlineColor) {
  subMeshes.clear();
  glyphs.clear();
  glyphs.reserve(layout.glyphs.size());
  bounds = layout.bounds;
  // Outline layers first, so no glyph's outline covers its neighbour's fill.
  for (const TextGlyph& g : layout.glyphs)
    if (g.visible && g.outline.page >= 0) SubMeshFor(subMeshes, g.outline.page, true);
  for (const TextGlyph& g : layout.glyphs) {
    TextMeshGlyph mg;
    mg.cluster = g.cluster;
    mg.line = g.line;
    mg.visible = g.visible;
    // Quads of a measured layout have page −1, so they add no vertices even when marked visible.
    if (g.visible && g.quad.page >= 0) {
      if (g.outline.page >= 0) {
        mg.outlineSubMesh = SubMeshFor(subMeshes, g.outline.page, true);
        mg.outlineFirstVertex = AddQuad(subMeshes[mg.outlineSubMesh], g.outline, outlineColor);
      }
      mg.subMesh = SubMeshFor(subMeshes, g.quad.page, false);
      mg.firstVertex = AddQuad(subMeshes[mg.subMesh], g.quad, color);
    }
    // Invisible glyphs are recorded too, keeping the indices parallel to the layout's.
    glyphs.push_back(mg);
  }
  ++version;
}

void TextMesh::SetColors(TextColor color, TextColor outlineColor) {
  for (auto& sub : subMeshes)
    for (auto& v : sub.vertices) v.color = sub.outline ? outlineColor : color;
  ++version;
}

}  // namespace engine
