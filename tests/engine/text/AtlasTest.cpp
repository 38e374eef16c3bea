// The glyph atlas: glyphs rasterise once and are shared, pages version their changes, and a
// full page opens the next.
#include <gtest/gtest.h>

#include <set>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayouter.h"

namespace engine {
namespace {

TEST(GlyphAtlas, ReusesCachedGlyphs) {
  GlyphAtlas atlas;
  TextLayouter layouter(FontChain::Shared(), &atlas);
  TextStyle style;
  style.size = 30;
  TextLayout first = layouter.Layout("hello hello", style, {});
  // h, e, l, o and the space: five rasterisations for eleven glyphs.
  EXPECT_EQ(atlas.RasterCount(), 5);
  EXPECT_EQ(atlas.GlyphCount(), 5u);
  const uint64_t version = atlas.PageVersion(0);
  EXPECT_GT(version, 0u);

  TextLayout again = layouter.Layout("hole", style, {});
  EXPECT_EQ(atlas.RasterCount(), 5);
  EXPECT_EQ(atlas.PageVersion(0), version) << "nothing new: no upload needed";
  EXPECT_EQ(again.glyphs[0].quad.u0, first.glyphs[0].quad.u0);

  // Another size, or an outline, are glyphs of their own.
  style.size = 31;
  layouter.Layout("h", style, {});
  EXPECT_EQ(atlas.RasterCount(), 6);
  style.size = 30;
  style.outlineWidth = 2;
  TextLayout outlined = layouter.Layout("h", style, {});
  EXPECT_EQ(atlas.RasterCount(), 7);
  EXPECT_GT(atlas.PageVersion(0), version);
  // The outline's quad surrounds the fill by about the outline width.
  const TextGlyph& g = outlined.glyphs[0];
  EXPECT_GE(g.outline.page, 0);
  EXPECT_NEAR(g.quad.x0 - g.outline.x0, 2, 1.01f);
  EXPECT_NEAR(g.outline.y1 - g.quad.y1, 2, 1.01f);
}

TEST(GlyphAtlas, PagesHoldTheCoverageAndReportWhatChanged) {
  GlyphAtlas atlas;
  TextLayouter layouter(FontChain::Shared(), &atlas);
  TextStyle style;
  style.size = 40;
  TextLayout l = layouter.Layout("O", style, {});
  ASSERT_EQ(l.glyphs.size(), 1u);
  const TextQuad& q = l.glyphs[0].quad;
  const int size = atlas.PageSize();
  const int x0 = static_cast<int>(q.u0 * size), y0 = static_cast<int>(q.v0 * size);
  const int x1 = static_cast<int>(q.u1 * size), y1 = static_cast<int>(q.v1 * size);
  const uint8_t* px = atlas.PagePixels(q.page);
  int ink = 0, border = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      bool edge = x == x0 || y == y0 || x == x1 - 1 || y == y1 - 1;
      (edge ? border : ink) += px[y * size + x] > 0;
    }
  EXPECT_GT(ink, 50);
  EXPECT_EQ(border, 0) << "the padding stays clear";
  // The quad's size in layout units matches its texels at raster scale 1.
  EXPECT_FLOAT_EQ(q.x1 - q.x0, static_cast<float>(x1 - x0));

  AtlasRect dirty = atlas.TakeDirtyRect(q.page);
  EXPECT_LE(dirty.x, x0);
  EXPECT_LE(dirty.y, y0);
  EXPECT_GE(dirty.x + dirty.width, x1);
  EXPECT_GE(dirty.y + dirty.height, y1);
  EXPECT_TRUE(atlas.TakeDirtyRect(q.page).Empty());
}

TEST(GlyphAtlas, AFullPageOpensAnother) {
  GlyphAtlas atlas(128);
  TextLayouter layouter(FontChain::Shared(), &atlas);
  TextStyle style;
  style.size = 36;
  TextLayout l = layouter.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz", style, {});
  EXPECT_GT(atlas.PageCount(), 1);
  std::set<int> pages;
  for (const TextGlyph& g : l.glyphs)
    if (g.visible) pages.insert(g.quad.page);
  EXPECT_EQ(static_cast<int>(pages.size()), atlas.PageCount());

  const uint64_t generation = atlas.Generation();
  atlas.Clear();
  EXPECT_EQ(atlas.PageCount(), 0);
  EXPECT_EQ(atlas.GlyphCount(), 0u);
  EXPECT_GT(atlas.Generation(), generation);
}

TEST(GlyphAtlas, RasterScaleSharpensWithoutMovingTheLayout) {
  GlyphAtlas atlas;
  TextLayouter layouter(FontChain::Shared(), &atlas);
  TextStyle style;
  style.size = 20;
  style.snapToPixels = false;
  TextLayout one = layouter.Layout("Hi", style, {});
  style.rasterScale = 3;
  TextLayout three = layouter.Layout("Hi", style, {});
  ASSERT_EQ(one.glyphs.size(), three.glyphs.size());
  EXPECT_FLOAT_EQ(one.bounds.x1, three.bounds.x1);
  const TextQuad &a = one.glyphs[0].quad, &b = three.glyphs[0].quad;
  const float pad = GlyphAtlas::kPadding;
  EXPECT_NEAR(b.x1 - b.x0 - 2 * pad / 3, a.x1 - a.x0 - 2 * pad, 1.0f);  // the same ink size...
  EXPECT_GT((b.u1 - b.u0), 2.5f * (a.u1 - a.u0));  // ...from three times the texels
}

}  // namespace
}  // namespace engine
