#pragma once
// Textures of the glyph atlas pages, for drawing text: a page's 8-bit coverage becomes a white
// RGBA texture whose alpha is the coverage, so a vertex colour tints it. Page() brings the
// texture up to date with the page (copying only the rectangle written since) and returns it;
// call it while building a frame's triangles, after the text was laid out.
#include <memory>
#include <vector>

namespace engine {

class GlyphAtlas;
class Texture;
class DrawList;
struct TextMesh;
struct Mat4;
struct Color;

class AtlasTextures {
 public:
  // The texture of page `page` of `atlas` (the shared atlas when null); null for no such page.
  static const Texture* Page(int page, GlyphAtlas* atlas = nullptr);
  // Forgets every page texture (after the atlas was cleared; also done by Reset in tests).
  static void Reset();

  // Appends a text mesh to a draw list: layout space mapped by `toScreen` (x, y of the result
  // are drawable pixels; z is ignored), vertex colours multiplied by `tint`. Outline layers come
  // first, so they draw beneath the fill.
  static void AppendText(DrawList& list, const TextMesh& mesh, const Mat4& toScreen,
                         const Color& tint, GlyphAtlas* atlas = nullptr);
};

}  // namespace engine
