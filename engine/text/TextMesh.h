#pragma once
// A text's drawable geometry: one sub-mesh per (atlas page, layer), four vertices per glyph
// quad. Components may rewrite vertex positions (curved text bends each glyph by moving its
// four vertices) and then call MarkChanged so the renderer uploads them again.
#include <cstdint>
#include <vector>

#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace engine {

struct TextVertex {
  float x = 0, y = 0;  // layout space, y up
  float u = 0, v = 0;  // atlas page coordinates, v down
  TextColor color;
};

struct TextSubMesh {
  int page = -1;         // the atlas page it samples
  bool outline = false;  // outline layers come first in TextMesh::subMeshes: they draw beneath
  std::vector<TextVertex> vertices;  // per quad: bottom-left, top-left, top-right, bottom-right
  std::vector<uint32_t> indices;     // two triangles per quad
};

// Where one glyph of the layout lives in the mesh (parallel to TextLayout::glyphs).
struct TextMeshGlyph {
  int cluster = 0;
  int line = 0;
  bool visible = false;  // invisible glyphs have no vertices (subMesh −1)
  int subMesh = -1, firstVertex = -1;
  int outlineSubMesh = -1, outlineFirstVertex = -1;
};

struct TextMesh {
  std::vector<TextSubMesh> subMeshes;
  std::vector<TextMeshGlyph> glyphs;
  TextRect bounds;       // of the flat layout (TextLayout::bounds)
  uint64_t version = 0;  // bumps on every rebuild, colour change or MarkChanged

  // Rebuilds the flat geometry from a layout (edits are discarded).
  void Build(const TextLayout& layout, TextColor color, TextColor outlineColor);
  // Recolours in place, keeping rewritten positions.
  void SetColors(TextColor color, TextColor outlineColor);
  void MarkChanged() { ++version; }
  void Clear();

  // Calls f(TextVertex&) on each vertex of a glyph: its fill quad, then its outline quad.
  template <class F>
  void ForEachVertex(int glyph, F&& f) {
    const TextMeshGlyph& g = glyphs[static_cast<size_t>(glyph)];
    if (g.subMesh >= 0)
      for (int k = 0; k < 4; ++k) f(subMeshes[g.subMesh].vertices[g.firstVertex + k]);
    if (g.outlineSubMesh >= 0)
      for (int k = 0; k < 4; ++k) f(subMeshes[g.outlineSubMesh].vertices[g.outlineFirstVertex + k]);
  }
};

}  // namespace engine
