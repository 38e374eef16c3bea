// The extra row's tray: there while spools are parked, in the deck base's look.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/Texture.h"
#include "game/board/ExtraCoil.h"
#include "tests/game/deck/DeckFixture.h"

using namespace engine;

namespace {

class ExtraRowTrayTest : public loomtest::DeckFixture {};

TEST_F(ExtraRowTrayTest, ShowsWhileASpoolIsParkedInTheDeckBasesLook) {
  Node* baseNode = Node::Create("DeckBase", deck->node());
  // This offset from the deck is the one the tray must later keep from the extra row.
  baseNode->transform().SetLocalPosition({0, 0.25f, 1.5f});
  auto* base = baseNode->Add<SpriteDisplay>();
  base->SetSprite(Sprite::Create(Texture::FromImage(ProceduralTextures::Circle(32, ShapeStyle::Solid(Color::White())), "Base")));
  base->SetScaling(SpriteScaling::NineSlice);
  base->SetSize({8, 1.5f});
  // The tray gets the row to follow and the base display whose look it takes on.
  loom::ExtraRowTray* tray = loom::ExtraRowTray::Create(deck->node(), deck->ExtraSpace.get(), base);
  auto* look = tray->node()->Get<SpriteDisplay>();
  // A few frames pass with nothing parked, so the hidden state is seen after updates and not just
  // after creation.
  Run(0.1f);
  EXPECT_FALSE(tray->trayShown());
  EXPECT_FALSE(look->enabled());

  ArriveAll({0, 1, 2});
  // Three on the deck park one (3 / 2 rounded down), and a single spool is enough to show the
  // tray.
  deck->SetToExtraSpaceBtn(false);
  Run(1);
  ASSERT_EQ(deck->Extra_CoilObj.size(), 1u);
  EXPECT_TRUE(tray->trayShown());
  EXPECT_TRUE(look->enabled());
  EXPECT_EQ(look->sprite(), base->sprite());
  EXPECT_FLOAT_EQ(look->size().x, 8);
  // Behind the row as the base is behind the deck.
  const Vec3 want = deck->ExtraSpace->transform().position() + Vec3{0, 0.25f, 1.5f};
  EXPECT_NEAR((tray->transform().position() - want).Length(), 0, 1e-4f);

  // The only parked spool leaves, and the short run gives the tray frames in which to notice the
  // empty row.
  deck->SetCoilBack(0);
  Run(0.1f);
  EXPECT_FALSE(tray->trayShown());
  EXPECT_FALSE(look->enabled());
}

}  // namespace
