// One frame with every kind of display, checked at known pixels.
#include <string_view>

#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/PolylineDisplay.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/ScreenLayer.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/WorldText.h"

using namespace engine;

namespace {

struct CornerQuad : ScreenLayer {
  void DrawScreen(DrawList& list) override { list.AddRect({0, 0, 20, 20}, Color{1, 1, 0, 1}); }
};

TexturePtr Solid(Color c) {
  return Texture::FromImage(ProceduralTextures::RoundedRect(40, 40, 0, ShapeStyle::Solid(c)));
}

}  // namespace

TEST_F(RenderFixture, DrawsEveryKindOfDisplayWhereItBelongs) {
  // A red sprite, 2 × 2 units, centred at (-3, 2).
  Node* s = Node::Create("Sprite");
  s->transform().SetPosition({-3, 2, 0});
  s->Add<SpriteDisplay>()->SetSprite(Sprite::Create(Solid({1, 0, 0, 1}), 20));

  // A quad mesh split into two sub-meshes: left half green, right half blue (unlit).
  auto mesh = std::make_shared<Mesh>("Halves");
  const Vec3 n{0, 0, -1};
  auto v = [&](float x, float y) { return mesh->AddVertex({x, y, 0}, n); };
  std::uint32_t a = v(-1, -1), b = v(-1, 1), c = v(0, 1), d = v(0, -1), e = v(1, 1), f = v(1, -1);
  mesh->AddTriangle(0, a, b, c);
  mesh->AddTriangle(0, a, c, d);
  mesh->AddTriangle(1, d, c, e);
  mesh->AddTriangle(1, d, e, f);
  auto green = Material::Create("Green", {0, 1, 0, 1});
  auto blue = Material::Create("Blue", {0, 0, 1, 1});
  green->SetShading(ShadingModel::Unlit);
  blue->SetShading(ShadingModel::Unlit);
  Node* m = Node::Create("Mesh");
  m->transform().SetPosition({3, 2, 0});
  auto* md = m->Add<MeshDisplay>();
  md->SetMesh(mesh);
  md->SetMaterials({green, blue});

  // A white line along y = -1 from x = -5 to 5, half a unit wide.
  Node* l = Node::Create("Line");
  auto* line = l->Add<PolylineDisplay>();
  line->SetPoints({{-5, -1, 0}, {0, -1, 0}, {5, -1, 0}});
  line->SetWidths(0.5f, 0.5f);
  line->SetTexture(ArtRegistry::WhiteTexture());

  // World text: a large full block centred at (3, -3.5).
  Node* t = Node::Create("Text");
  t->transform().SetPosition({3, -3.5f, 0});
  auto* text = t->Add<WorldText>();
  text->SetFontSize(2.5f);
  text->SetText("\u2588");
  text->SetColor({0, 1, 1, 1});

  CornerQuad ui;
  Graphics::AddScreenLayer(&ui);
  RgbaImage img = Frame();
  Graphics::RemoveScreenLayer(&ui);

  const int cx = W / 2, cy = H / 2;
  ExpectColor(img, cx - 30, cy + 20, {1, 0, 0, 1});  // sprite centre
  ExpectColor(img, cx - 30, cy + 5, {0, 0, 0, 1});   // below the sprite: clear colour
  ExpectColor(img, cx + 25, cy + 20, {0, 1, 0, 1});  // mesh, left half
  ExpectColor(img, cx + 35, cy + 20, {0, 0, 1, 1});  // mesh, right half
  ExpectColor(img, cx - 10, cy - 10, {1, 1, 1, 1});  // line
  ExpectColor(img, cx - 10, cy - 14, {0, 0, 0, 1});  // beside the line
  ExpectColor(img, cx + 30, cy - 35, {0, 1, 1, 1});  // text
  ExpectColor(img, 5, 5, {1, 1, 0, 1});              // UI quad in the corner, above the world
  EXPECT_FALSE(text->block().Layout().glyphs.empty());
}

TEST_F(RenderFixture, ChangedTexturePixelsAreUploadedAgain) {
  auto tex = Solid({1, 0, 0, 1});
  Node* s = Node::Create("Sprite");
  s->Add<SpriteDisplay>()->SetSprite(Sprite::Create(tex, 20));
  ExpectColor(Frame(), W / 2, H / 2, {1, 0, 0, 1});
  for (int y = 0; y < tex->height(); ++y)
    for (int x = 0; x < tex->width(); ++x) tex->SetPixel(x, y, {0, 0, 1, 1});
  ExpectColor(Frame(), W / 2, H / 2, {0, 0, 1, 1});
}

TEST_F(RenderFixture, CameraViewportClearsAndClipsItsOwnRectangle) {
  camera->SetViewport({0.5f, 0, 0.5f, 1});
  camera->SetClearColor({0, 0, 1, 1});
  RgbaImage img = Frame();
  ExpectColor(img, W / 4, H / 2, {0, 0, 0, 1});
  ExpectColor(img, 3 * W / 4, H / 2, {0, 0, 1, 1});
}
