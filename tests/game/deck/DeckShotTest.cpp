#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Png.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDisplay.h"
#include "game/board/Rope.h"
#include "tests/game/deck/DeckFixture.h"
#include "game/board/BoardView.h"
#include "tests/support/Pixels.h"

using namespace engine;

namespace {

class DeckShotTest : public loomtest::DeckFixture {};

// The deck mid-merge: three reds lifted (two shrinking into the middle one, which unwinds),
// the rest closing up, and a yellow thread flying in from the board.
// LOOM_DECK_SHOT=path keeps the picture.
TEST_F(DeckShotTest, DrawsADeckMidMerge) {
  ASSERT_TRUE(Graphics::OpenOffscreen({1080, 1920, 2}));
  Node* camNode = Node::Create("Main Camera");
  camNode->SetTag(Camera::kPrimaryTag);
  auto* cam = camNode->Add<Camera>();
  loom::BoardView::Apply(*cam, {0, 0, -2});
  cam->SetClearColor(Color::Hex(0xF6D9C8));

  ShapeStyle style = ShapeStyle::Gradient(Color::Hex(0x9C4F66), Color::Hex(0x7E3B50));
  style.outline = 5;
  style.outlineColor = Color::Hex(0xF2B8C6);
  SpritePtr slot = Sprite::Create(
      Texture::FromImage(ProceduralTextures::RoundedRect(120, 120, 30, style), "Slot"), 128,
      {0.5f, 0.5f}, {}, "Slot");
  deck->node()->transform().SetPosition({0, 0, -4});
  deck->SetDeckPointIcon(slot);
  for (int i = 0; i < 7; ++i)
    deck->DeckParent->child(i)->child(0)->transform().SetLocalAngles({90, 0, 0});
  coil->transform().SetPosition({1.5f, 0, 1});

  ArriveAll({0, 1, 2, 0, 3});
  Run(0.4f);
  controller.weaveSeconds = 5;
  Arrive(0);  // merge
  Run(0.3f);
  Arrive(3);  // a yellow on its way
  Run(0.1f);

  auto img = Graphics::Capture();
  ASSERT_TRUE(img);
  if (const char* keep = std::getenv("LOOM_DECK_SHOT")) Png::Save(*img, keep);
  EXPECT_EQ(controller.weaves.size(), 1u);
  ASSERT_EQ(deck->_coilId, (std::vector<int>{1, 2, 3, 3}));

  // The backdrop in the corners; an empty slot's marker; each spool's thread in its colour
  // just above its foot (the kept red one lifted for its merge).
  using loomtest::PixelOf;
  EXPECT_TRUE(loomtest::Near(loomtest::PixelAt(*img, 10, 10), Color::Hex(0xF6D9C8)));
  EXPECT_TRUE(loomtest::Near(loomtest::PixelAt(*img, 1070, 1910), Color::Hex(0xF6D9C8)));
  EXPECT_TRUE(loomtest::SameHue(PixelOf(*img, *cam, deck->SlotPosition(6)), Color::Hex(0x9C4F66)));
  const Vec3 foot{0, 0.1f, 0};
  ASSERT_EQ(controller.weaveCoils.size(), 1u);
  EXPECT_TRUE(loomtest::SameHue(PixelOf(*img, *cam, controller.weaveCoils[0]->transform().position() + foot),
                                controller.colors[0]));
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(loomtest::SameHue(PixelOf(*img, *cam, deck->_coilobj[i]->transform().position() + foot),
                                  controller.colors[static_cast<std::size_t>(deck->_coilId[i])]))
        << "spool " << i;
}

}  // namespace
