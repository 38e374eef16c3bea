/*
 * Mirrors glyph atlas pages into RGBA textures and turns laid-out text into draw list triangles.
 * AppendText asks Page for the texture of each sub-mesh, and Page creates or refreshes it before
 * the list refers to it. The textures sit in one static map keyed by atlas and page number.
 * Version and generation counters decide whether a call copies nothing, a rectangle or the full
 * page.
 */
#include "engine/render/AtlasTextures.h"

#include <algorithm>
#include <map>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextMesh.h"

namespace engine {
namespace {

struct PageTexture {
  TexturePtr texture;
  std::uint64_t version = 0;
  std::uint64_t generation = 0;
};

std::map<std::pair<const GlyphAtlas*, int>, PageTexture>& Pages() {
  static std::map<std::pair<const GlyphAtlas*, int>, PageTexture> pages;
  return pages;
}

// `r` must lie inside the page, which Page ensures by clamping. Colour is written as white even
// where coverage is 0, so blending between neighbouring texels changes only alpha and glyph edges
// don't darken.
void Copy(const std::uint8_t* coverage, int pageSize, Texture& tex, AtlasRect r) {
  RgbaImage& img = tex.image();
  for (int y = r.y; y < r.y + r.height; ++y) {
    const std::uint8_t* src = coverage + static_cast<std::size_t>(y) * pageSize + r.x;
    std::uint8_t* dst = img.At(r.x, y);
    for (int x = 0; x < r.width; ++x, dst += 4) {
      dst[0] = dst[1] = dst[2] = 255;
      dst[3] = src[x];
    }
  }
  tex.MarkChanged({r.x, r.y, r.width, r.height});
}

}  // namespace

const Texture* AtlasTextures::Page(int page, GlyphAtlas* atlas) {
  if (!atlas) atlas = &GlyphAtlas::Shared();
  if (page < 0 || page >= atlas->PageCount()) return nullptr;
  // The first request for a page inserts an empty entry here, and its null texture makes it count
  // as fresh.
  PageTexture& pt = Pages()[{atlas, page}];
  const int size = atlas->PageSize();
  const bool fresh = !pt.texture || pt.generation != atlas->Generation() || pt.texture->width() != size;
  if (fresh) {
    pt.texture = Texture::Create(size, size, "GlyphPage" + std::to_string(page));
    pt.texture->SetScalable(false);  // packed glyphs would bleed into each other
    pt.generation = atlas->Generation();
    pt.version = 0;
  }
  if (fresh || pt.version != atlas->PageVersion(page)) {
    AtlasRect r = atlas->TakeDirtyRect(page);
    // A fresh texture holds none of the page yet, so the written rectangle isn't enough. A changed
    // version with an empty rectangle also falls back to the full page.
    if (fresh || r.Empty()) r = {0, 0, size, size};
    r.x = std::clamp(r.x, 0, size);
    r.y = std::clamp(r.y, 0, size);
    // The origin is clamped first because the room left depends on it: on a 512 page, x 500 with
    // width 40 becomes width 12.
    r.width = std::clamp(r.width, 0, size - r.x);
    r.height = std::clamp(r.height, 0, size - r.y);
    if (const std::uint8_t* px = atlas->PagePixels(page)) Copy(px, size, *pt.texture, r);
    pt.version = atlas->PageVersion(page);
  }
  return pt.texture.get();
}

void AtlasTextures::Reset() { Pages().clear(); }

void AtlasTextures::AppendText(DrawList& list, const TextMesh& mesh, const Mat4& toScreen,
                               const Color& tint, GlyphAtlas* atlas) {
  for (const TextSubMesh& sub : mesh.subMeshes) {
    const Texture* tex = Page(sub.page, atlas);
    if (!tex || sub.vertices.empty()) continue;
    auto span = list.Allocate(static_cast<int>(sub.vertices.size()), static_cast<int>(sub.indices.size()), tex);
    for (std::size_t i = 0; i < sub.vertices.size(); ++i) {
      const TextVertex& v = sub.vertices[i];
      Vec3 p = toScreen.ApplyToPoint({v.x, v.y, 0});
      span.vertices[i] = {p.x, p.y, v.u, v.v,
                          Color32::From(Color{v.color.r, v.color.g, v.color.b, v.color.a} * tint)};
    }
    for (std::size_t i = 0; i < sub.indices.size(); ++i) span.indices[i] = span.base + sub.indices[i];
  }
}

}  // namespace engine
