#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDisplay.h"
#include "game/level/Rope.h"
#include "tests/game/deck/DeckFixture.h"
#include "game/board/BoardView.h"

using namespace engine;

namespace {

class DeckShotTest : public loomtest::DeckFixture {
 protected:
  void TearDown() override {
    Graphics::Close();
    DeckFixture::TearDown();
  }
};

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

  const char* keep = std::getenv("LOOM_DECK_SHOT");
  std::filesystem::path out = keep ? keep : (folder() / "deck.png");
  ASSERT_TRUE(Graphics::CaptureToPng(out));
  EXPECT_GT(std::filesystem::file_size(out), 10000u);
  EXPECT_EQ(controller.weaves.size(), 1u);
  EXPECT_EQ(deck->_coilId, (std::vector<int>{1, 2, 3, 3}));
}

}  // namespace
