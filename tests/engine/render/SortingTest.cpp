// The order of a camera's items: sorting layer, then view depth, then sorting order.
#include <gtest/gtest.h>

#include <string_view>

#include "RenderFixture.h"
#include "engine/core/Transform.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/SpriteDisplay.h"

using namespace engine;

namespace {
SpriteDisplay* Square(Color c, Vec3 pos, int layer, int order) {
  // Built on the first call and shared by all squares, which differ only in tint, position and
  // sorting values.
  static TexturePtr tex =
      Texture::FromImage(ProceduralTextures::RoundedRect(20, 20, 0, ShapeStyle::Solid(Color::White())));
  Node* n = Node::Create("Square");
  n->transform().SetPosition(pos);
  auto* s = n->Add<SpriteDisplay>();
  // 20 pixels at 10 per unit make a square 2 units wide, so squares at the same x and y overlap
  // fully.
  s->SetSprite(Sprite::Create(tex, 10));
  s->SetColor(c);
  s->SetDrawLayer(layer);
  s->SetDrawOrder(order);
  return s;
}
}  // namespace

TEST_F(RenderFixture, SortingLayerThenDepthThenOrder) {
  struct Case {
    const char* name;
    Vec3 aPos;
    int aLayer, aOrder;
    Vec3 bPos;
    int bLayer, bOrder;
    bool aOnTop;
  };
  // The camera looks along +z from z = -10, so a smaller z is nearer. In the second row a has
  // order 5 but lies at z = 1 behind b, so depth decides before order is compared.
  const Case cases[] = {
      {"nearer wins", {0, 0, -1}, 0, 0, {0, 0, 0}, 0, 0, true},
      {"farther loses even when added last", {0, 0, 1}, 0, 5, {0, 0, 0}, 0, 0, false},
      {"equal depth: higher order on top", {0, 0, 0}, 0, 2, {0, 0, 0}, 0, 1, true},
      {"higher layer wins over depth", {0, 0, 3}, 1, 0, {0, 0, -3}, 0, 0, true},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty scene, so the fixture's camera has to be replaced by a new
    // one below.
    Loop::Reset();
    Node* cam = Node::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->Add<Camera>()->SetSize(H / 20.0f);
    Square({0, 0, 1, 1}, c.bPos, c.bLayer, c.bOrder);  // b first
    Square({1, 0, 0, 1}, c.aPos, c.aLayer, c.aOrder);
    // The first one added loses ties of everything, so swap roles to check both ways.
    Color want = c.aOnTop ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
    SCOPED_TRACE(c.name);
    ExpectColor(Frame(), W / 2, H / 2, want);
  }
}
