// A screenshot of a shipped level's first stage under the main camera, for looking at the
// board art: LOOM_BOARD_SHOT=out.png [LOOM_BOARD_LEVEL=n] runs it; otherwise it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteDisplay.h"
#include "game/board/BoardTables.h"
#include "game/board/BoardTemplates.h"
#include "game/level/ColorSchemeAsset.h"
#include "game/leveldata/LevelAssets.h"
#include "game/level/LevelController.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/scenes/GameArt.h"
#include "game/board/BoardView.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

// Builds the first stage of a level with the real assets, renders it offscreen at 1080 by 1920 and
// writes a PNG to the path given in the environment. The level, palette and colour scheme feed one
// BoardTables host, which the builder and the board pieces then use. The camera has to be placed
// before the backdrop, because the backdrop copies its position and rotation.
class BoardShot : public loomtest::GameFixture {};

TEST_F(BoardShot, ShippedStageUnderTheMainCamera) {
  const char* out = std::getenv("LOOM_BOARD_SHOT");
  if (!out) GTEST_SKIP() << "set LOOM_BOARD_SHOT=file.png to take the screenshot";
  const char* levelText = std::getenv("LOOM_BOARD_LEVEL");
  int levelNo = levelText ? std::atoi(levelText) : 16;
  // Levels 10 to 19 use scheme 1, 20 to 29 use scheme 2 and the rest use scheme 0, so the default
  // level 16 gets scheme 1.
  int schemeNo = levelNo >= 20 && levelNo < 30 ? 2 : (levelNo >= 10 && levelNo < 20 ? 1 : 0);

  ASSERT_TRUE(engine::Graphics::OpenOffscreen({1080, 1920, 2}));
  engine::Graphics::Install();
  GameArt::RegisterAll();
  auto level = LevelAssets::Load(levelNo);
  auto palette = PaletteAsset::LoadResource();
  auto scheme = ColorSchemeAsset::Load(schemeNo);
  ASSERT_TRUE(level && palette && scheme);
  BoardTables host(*level, *palette, *scheme);
  BoardHost::instance = &host;

  engine::Node* camNode = engine::Node::Create("Main Camera");
  camNode->SetTag(engine::Camera::kPrimaryTag);
  auto* cam = camNode->Add<engine::Camera>();
  const StageData& stage = level->Stages[0];
  // Rows run towards negative z, so -(Height - 1) / 2 is the middle of the board: 9 rows give -4,
  // and the extra 2.2 moves the aim to -6.2.
  loom::BoardView::Apply(*cam, {0, 0.3f, -(stage.Height - 1) / 2.0f - 2.2f});
  engine::Node* back = engine::Node::Create("Backdrop");
  back->transform().SetPosition(cam->transform().position() + cam->transform().forward() * 110.0f);
  back->transform().SetRotation(cam->transform().rotation());
  back->transform().SetLocalScale({400, 40, 1});
  auto* bs = back->Add<engine::SpriteDisplay>();
  bs->SetSprite(engine::ArtRegistry::GetSprite(scheme->BackgroundMaterial));
  bs->SetDrawLayer(-2);

  engine::Node* parent = engine::Node::Create("Boards");
  auto* builder = engine::Node::Create("LevelController")->Add<LevelController>();
  BoardTemplates::Configure(*builder, {LevelController::kSlideDistance, 0, 0});
  builder->ObjectParent = parent;
  builder->gameController = &host;
  // A fixed seed makes the random colours repeat, so two shots of one level can be compared.
  engine::Random::Seed(12);
  ASSERT_NE(builder->initializingTiles(stage, level->DisableRandom), nullptr);
  engine::Loop::StepSeconds(1.5f);
  EXPECT_TRUE(engine::Graphics::CaptureToPng(out));
  // The host is a local of this test, so the static pointer is cleared before it goes out of
  // scope.
  BoardHost::instance = nullptr;
  engine::Graphics::Close();
}

}  // namespace
