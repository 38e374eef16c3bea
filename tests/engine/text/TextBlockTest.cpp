// TextBlock and TextMesh: the drawable quads, colours, and the rewrite-and-regenerate cycle
// that curved text relies on.
#include <gtest/gtest.h>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextBlock.h"

namespace engine {
namespace {

// The members are declared in order of dependence: the layouter takes the atlas's address and the
// block takes the layouter's, so destruction in reverse order leaves no pointer dangling.
class TextBlockTest : public ::testing::Test {
 protected:
  TextBlockTest() {
    TextStyle style;
    style.size = 32;
    block.SetStyle(style);
    block.SetText("Hi there");
  }
  GlyphAtlas atlas;
  TextLayouter layouter{FontChain::Shared(), &atlas};
  TextBlock block{&layouter};
};

TEST_F(TextBlockTest, MeshHasAQuadPerVisibleGlyph) {
  block.SetColor({1, 0, 0, 1});
  const TextLayout& layout = block.Layout();
  TextMesh& mesh = block.Mesh();
  // Mesh glyphs run parallel to layout glyphs, spaces included, so one index serves both.
  ASSERT_EQ(mesh.glyphs.size(), layout.glyphs.size());
  ASSERT_EQ(mesh.subMeshes.size(), 1u);
  EXPECT_EQ(mesh.subMeshes[0].vertices.size(), 4u * 7);  // eight glyphs, one a space
  EXPECT_EQ(mesh.subMeshes[0].indices.size(), 6u * 7);
  for (size_t i = 0; i < layout.glyphs.size(); ++i) {
    const TextGlyph& g = layout.glyphs[i];
    const TextMeshGlyph& m = mesh.glyphs[i];
    EXPECT_EQ(m.visible, g.visible);
    EXPECT_EQ(m.cluster, g.cluster);
    if (!g.visible) {
      // A space keeps its entry but has no quad; -1 must be ruled out before subMesh is used as an
      // index.
      EXPECT_EQ(m.subMesh, -1);
      continue;
    }
    // Each visible glyph owns four consecutive vertices from firstVertex on, with bottom-left at 0
    // and top-right at 2.
    const TextVertex* v = &mesh.subMeshes[m.subMesh].vertices[m.firstVertex];
    EXPECT_EQ(v[0].x, g.quad.x0);  // bottom-left
    EXPECT_EQ(v[0].y, g.quad.y0);
    // Texture v runs against y: the bottom edge takes v1.
    EXPECT_EQ(v[0].v, g.quad.v1);
    EXPECT_EQ(v[2].x, g.quad.x1);  // top-right
    EXPECT_EQ(v[2].y, g.quad.y1);
    EXPECT_EQ(v[2].u, g.quad.u1);
    EXPECT_EQ(v[2].color.r, 1);
    EXPECT_EQ(v[2].color.g, 0);
  }
}

TEST_F(TextBlockTest, OutlinesDrawBeneathInTheirOwnColour) {
  TextStyle style = block.Style();
  style.outlineWidth = 3;
  block.SetStyle(style);
  block.SetOutlineColor({0, 0, 1, 1});
  TextMesh& mesh = block.Mesh();
  // Submeshes draw in list order, so the outline has to come first to lie under the fill.
  ASSERT_EQ(mesh.subMeshes.size(), 2u);
  EXPECT_TRUE(mesh.subMeshes[0].outline);
  EXPECT_FALSE(mesh.subMeshes[1].outline);
  EXPECT_EQ(mesh.subMeshes[0].vertices.size(), mesh.subMeshes[1].vertices.size());
  EXPECT_EQ(mesh.subMeshes[0].vertices[0].color.b, 1);
  EXPECT_EQ(mesh.subMeshes[1].vertices[0].color.b, 1) << "fill is white by default";
  EXPECT_EQ(mesh.subMeshes[1].vertices[0].color.r, 1);
}

TEST_F(TextBlockTest, RewrittenVerticesStayUntilRegenerated) {
  TextMesh& mesh = block.Mesh();
  const float flatY = mesh.subMeshes[0].vertices[0].y;
  const uint64_t v0 = mesh.version;
  for (size_t i = 0; i < mesh.glyphs.size(); ++i) mesh.ForEachVertex(static_cast<int>(i), [](TextVertex& v) { v.y += 10; });
  block.CommitGlyphEdits();
  EXPECT_GT(mesh.version, v0);

  // Reading again, or recolouring, keeps the edit; setting the same text does not relayout.
  block.SetText("Hi there");
  block.SetColor({0, 1, 0, 1});
  // Recolouring writes into the edited vertices without moving them.
  EXPECT_EQ(block.Mesh().subMeshes[0].vertices[0].y, flatY + 10);
  EXPECT_EQ(block.Mesh().subMeshes[0].vertices[0].color.g, 1);
  const int rebuilds = block.RebuildCount();
  // False means that nothing was pending, so no rebuild took place.
  EXPECT_FALSE(block.Update());
  EXPECT_EQ(block.RebuildCount(), rebuilds);

  // Regenerate starts again from the flat layout, so edits never accumulate.
  block.Regenerate();
  EXPECT_EQ(block.Mesh().subMeshes[0].vertices[0].y, flatY);
  // The colour belongs to the block, not to the edit, and so survives regeneration.
  EXPECT_EQ(block.Mesh().subMeshes[0].vertices[0].color.g, 1);
}

TEST_F(TextBlockTest, RebuildHookReappliesEditsAfterAnyRelayout) {
  int calls = 0;
  block.SetOnRebuilt([&](TextMesh& mesh) {
    ++calls;
    for (auto& sub : mesh.subMeshes)
      for (auto& v : sub.vertices) v.y += 5;
  });
  // Called for its effect: reading the mesh triggers the pending rebuild, and with it the hook.
  block.Mesh();
  EXPECT_EQ(calls, 1);
  const float y = block.Mesh().subMeshes[0].vertices[0].y;
  block.SetText("Hi there!");
  block.Mesh();
  EXPECT_EQ(calls, 2);
  atlas.Clear();  // the atlas was reset: texels are gone, the text rebuilds on its next read
  // Equal to y, not y + 5: the hook receives fresh flat quads each time, so its shift is applied
  // once.
  EXPECT_EQ(block.Mesh().subMeshes[0].vertices[0].y, y);
  EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace engine
