/*
 * Builds UI graphics in small node trees and checks the geometry they produce. Most tests set up
 * one graphic, read its mesh and compare area, vertex counts, positions and texture coordinates
 * with figures worked out by hand. The group and screen-pixel tests go one stage further: they
 * draw the whole canvas into a DrawList and look at the final colours and pixel positions. Quads
 * are assumed to have four vertices of their own, with vertices 0 and 2 at opposite corners.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace engine;

namespace {

class GraphicTest : public UiFixture {
 protected:
  // The size offset is the image's full size here, because the node's anchors coincide and add no
  // stretched span.
  Image* MakeImage(Vec2 size) {
    Node* n = Ui("Image");
    Rt(n)->SetSizeOffset(size);
    return n->Add<Image>();
  }
};

// Area-weighted centroid of the mesh's triangles.
Vec2 Centroid(const UiMesh& m) {
  float area = 0;
  Vec2 sum;
  for (auto& p : m.parts)
    for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
      Vec2 a = p.vertices[p.indices[i]].position, b = p.vertices[p.indices[i + 1]].position,
           c = p.vertices[p.indices[i + 2]].position;
      // Half the absolute cross product of two edges, so triangles count the same whichever way
      // they wind.
      float t = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
      area += t;
      sum += (a + b + c) * (t / 3);
    }
  // A mesh without area, such as the empty fill, gives the origin instead of a division by zero.
  return area > 0 ? sum / area : Vec2{};
}

}  // namespace

TEST_F(GraphicTest, FillAmountsCoverTheirShare) {
  struct Case {
    const char* what;
    Image::FillShape method;
    int origin;
    bool clockwise;
    // For Around this is a fraction of the full turn, which need not equal the area covered:
    // 0.0625 of the turn covers only about 0.052 of the rect.
    float amount;
    float share;     // of the rect's area
    Vec2 centroidSign;  // which side of the centre the covered part lies on (0: either)
  } cases[] = {
      {"horizontal from the left", Image::FillShape::Horizontal, 0, true, 0.3f, 0.3f, {-1, 0}},
      {"horizontal from the right", Image::FillShape::Horizontal, 1, true, 0.3f, 0.3f, {1, 0}},
      {"vertical from the bottom", Image::FillShape::Vertical, 0, true, 0.25f, 0.25f, {0, -1}},
      {"vertical from the top", Image::FillShape::Vertical, 1, true, 0.25f, 0.25f, {0, 1}},
      {"radial quarter from the top, clockwise", Image::FillShape::Around, 2, true, 0.25f, 0.25f, {1, 1}},
      {"radial quarter from the top, anticlockwise", Image::FillShape::Around, 2, false, 0.25f, 0.25f, {-1, 1}},
      {"radial half from the left, clockwise", Image::FillShape::Around, 3, true, 0.5f, 0.5f, {0, 1}},
      {"radial eighth from the bottom", Image::FillShape::Around, 0, false, 0.125f, 0.125f, {1, -1}},
      {"radial three quarters from the right", Image::FillShape::Around, 1, true, 0.75f, 0.75f, {0, 0}},
      // A sixteenth of the turn from the top edge's middle is a thin triangle of the square:
      // tan(22.5°) / 8 of the area.
      {"radial sixteenth", Image::FillShape::Around, 2, true, 0.0625f, std::tan(22.5f * kRadPerDeg) / 8, {1, 1}},
      {"empty", Image::FillShape::Around, 0, true, 0, 0, {0, 0}},
      {"full", Image::FillShape::Around, 0, true, 1, 1, {0, 0}},
  };
  // One image serves every case, so each mesh read must also reflect setters called after the
  // previous read.
  Image* img = MakeImage({200, 100});
  img->SetMode(Image::Mode::Fill);
  for (const auto& c : cases) {
    img->SetFillShape(c.method);
    img->SetFillStart(c.origin);
    img->SetSweepClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    const UiMesh& m = img->mesh();
    EXPECT_NEAR(m.Area() / (200 * 100), c.share, 1e-4f) << c.what;
    Vec2 centre = Centroid(m);
    // Multiplying by the sign makes the expected side positive, and it must be more than one unit
    // off centre. Filling 0.3 from the left covers x from −100 to −40, so the centroid is at −70
    // and the product is 70.
    if (c.centroidSign.x != 0) {
      EXPECT_GT(centre.x * c.centroidSign.x, 1) << c.what;
    }
    if (c.centroidSign.y != 0) {
      EXPECT_GT(centre.y * c.centroidSign.y, 1) << c.what;
    }
  }
}

TEST_F(GraphicTest, SlicedImageKeepsCornersAndStretchesTheMiddle) {
  auto tex = Texture::Create(64, 64);
  Image* img = MakeImage({300, 120});
  img->SetTexture(tex, 20, 20, 20, 20);
  img->SetMode(Image::Mode::NineSlice);
  const UiMesh& m = img->mesh();
  ASSERT_EQ(m.parts.size(), 1u);
  // Nine cells with four vertices each; neighbouring cells share none, so each can carry its own
  // texture coordinates.
  EXPECT_EQ(m.parts[0].vertices.size(), 9u * 4);
  EXPECT_NEAR(m.Area(), 300 * 120, 1e-2f);
  // The bottom-left corner cell is 20 × 20 units and samples the texture's 20 × 20 corner.
  const auto& v = m.parts[0].vertices;
  EXPECT_NEAR(v[2].position.x - v[0].position.x, 20, 1e-4f);
  EXPECT_NEAR(v[2].uv.x - v[0].uv.x, 20.f / 64, 1e-5f);
  EXPECT_NEAR(v[0].uv.y, 1, 1e-5f);  // bottom of the image: v runs down
}

TEST_F(GraphicTest, GroupAlphaMultipliesDownTheTree) {
  Node* outer = Ui("Outer");
  outer->Add<UiGroup>()->SetAlpha(0.5f);
  Node* inner = Ui("Inner", outer);
  inner->Add<UiGroup>()->SetAlpha(0.5f);
  Node* leaf = Ui("Leaf", inner);
  auto* img = leaf->Add<Image>();
  img->SetColor({1, 0, 0, 0.8f});
  Node* free = Ui("Free", inner);
  auto* g = free->Add<UiGroup>();
  g->SetIgnoresParents(true);
  free->Add<Image>();

  DrawList list;
  UiRenderer::DrawCanvas(*canvas, list);
  // One quad for each of the two images, in tree order: Leaf's vertices are 0 to 3 and Free's are
  // 4 to 7.
  ASSERT_EQ(list.vertices().size(), 8u);
  EXPECT_EQ(list.vertices()[0].color, (Color32{255, 0, 0, 51}));  // 0.5 × 0.5 × 0.8
  EXPECT_EQ(list.vertices()[4].color.a, 255);                      // ignores the groups above
  // Only the groups count here; the image's own 0.8 is left out.
  EXPECT_FLOAT_EQ(UiGroup::AlphaAt(leaf), 0.25f);

  // A group at 0 hides its subtree from the draw.
  outer->Get<UiGroup>()->SetAlpha(0);
  // Free must obey its parents again, or its image would still be drawn under the hidden outer
  // group.
  g->SetIgnoresParents(false);
  list.Clear();
  UiRenderer::DrawCanvas(*canvas, list);
  EXPECT_TRUE(list.empty());
}

TEST_F(GraphicTest, DrawnVerticesAreScreenPixels) {
  Screen::SetSize(540, 960);
  // Half the 1080 × 1920 reference size in both directions gives a canvas scale of 0.5.
  canvas->Refresh();
  Image* img = MakeImage({200, 100});
  DrawList list;
  UiRenderer::DrawCanvas(*canvas, list);
  ASSERT_EQ(list.vertices().size(), 4u);
  // 200 × 100 units at half scale, centred.
  EXPECT_NEAR(list.vertices()[0].x, 270 - 50, 1e-3f);
  EXPECT_NEAR(list.vertices()[0].y, 480 - 25, 1e-3f);
  EXPECT_NEAR(list.vertices()[2].x, 270 + 50, 1e-3f);
  EXPECT_NEAR(list.vertices()[2].y, 480 + 25, 1e-3f);
  (void)img;
}

TEST_F(GraphicTest, RawImageRepeatsPastTheTextureEdge) {
  Node* n = Ui("Raw");
  Rt(n)->SetSizeOffset({100, 100});
  auto* raw = n->Add<RawImage>();
  raw->SetTexture(Texture::Create(8, 8));
  // The bounds are x, y, width and height, so u runs from 0.5 to 1.5. The mesh is cut where u
  // reaches 1, halfway across, which makes two quads.
  raw->SetUvBounds({0.5f, 0, 1, 1});
  const UiMesh& m = raw->mesh();
  ASSERT_EQ(m.parts[0].vertices.size(), 8u);
  const auto& v = m.parts[0].vertices;
  // Left half shows the texture's right half, right half its left half.
  EXPECT_NEAR(v[0].position.x, -50, 1e-4f);
  EXPECT_NEAR(v[2].position.x, 0, 1e-4f);
  EXPECT_NEAR(v[0].uv.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v[2].uv.x, 1, 1e-5f);
  // The second quad starts again at 0 rather than carrying on from 1.
  EXPECT_NEAR(v[4].uv.x, 0, 1e-5f);
  EXPECT_NEAR(v[6].uv.x, 0.5f, 1e-5f);
  EXPECT_NEAR(m.Area(), 100 * 100, 1e-2f);
}

TEST_F(GraphicTest, TextDrawsGlyphsWithOutlineAndShadow) {
  Node* n = Ui("Title");
  Rt(n)->SetSizeOffset({600, 120});
  auto* text = n->Add<Text>();
  text->SetText("Loomlight");
  text->SetFontSize(64);
  size_t fill = 0;
  // Summed over all parts, so the count holds however the glyphs are divided among them.
  for (auto& p : text->mesh().parts) fill += p.vertices.size();
  EXPECT_EQ(fill, 9u * 4);  // nine letters

  auto* outline = n->Add<Outline>();
  outline->SetColor({0.2f, 0.1f, 0.4f, 1});
  outline->SetOffset({3, -3});
  size_t outlined = 0, total = 0;
  for (auto& p : text->mesh().parts) {
    total += p.vertices.size();
    // The colour use tells the outline's parts from the letters' own.
    if (p.colorUse == UiMeshPart::ColorUse::AlphaOnly) {
      outlined += p.vertices.size();
      EXPECT_NEAR(p.vertices[0].color.b, 0.4f, 1e-3f);
    }
  }
  EXPECT_EQ(outlined, 9u * 4);  // a stroked quad under every letter
  EXPECT_EQ(total, 18u * 4);

  auto* shadow = n->Add<Shadow>();
  shadow->SetOffset({4, -6});
  const UiMesh& m = text->mesh();
  size_t withShadow = 0;
  for (auto& p : m.parts) withShadow += p.vertices.size();
  // The shadow copies everything before it, outline included: 18 quads become 36.
  EXPECT_EQ(withShadow, 36u * 4);
  // The first part is the shadow of the first: the same quads moved by the distance.
  ASSERT_GE(m.parts.size(), 2u);
  // Shadow copies fill the first half of the list, so they draw behind, and the part at half is
  // the original of part 0.
  size_t half = m.parts.size() / 2;
  EXPECT_NEAR(m.parts[0].vertices[0].position.x - m.parts[half].vertices[0].position.x, 4, 1e-4f);
  EXPECT_NEAR(m.parts[0].vertices[0].position.y - m.parts[half].vertices[0].position.y, -6, 1e-4f);
}
