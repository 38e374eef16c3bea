// Tests start from a reset world: what one test leaves behind, the next never sees. This file
// opens the game's namespace, which has a class named `testing`: GoogleTest's is
// `::testing::` here.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Screen.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/BoardHost.h"
#include "game/board/DeckGame.h"
#include "game/ui/gameplay/PerksController.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "game/shell/GenericUI.h"
#include "game/home/GoLoading.h"
#include "game/level/GameController.h"
#include "game/tools/testing.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

// Leaves a mark on every kind of global the reset covers; Untouched() reads them all fresh.
void DirtyEverything() {
  engine::Node::Create("left over");
  engine::Scenes::Register("Leftover", [] {});
  float f = 0;
  engine::TweenValue(
      nullptr, [&f] { return f; }, [](float) {}, 1.0f, 10.0f);
  engine::Loop::StepFrames(3);
  engine::Time::SetScale(0.25f);
  engine::Random::Seed(12345);
  engine::Input::RequestQuit();
  engine::Screen::SetSize(640, 480);
  engine::Screen::SetSafeArea({0, 100, 640, 300});
  engine::ArtRegistry::RegisterSprite("leftover", engine::ArtRegistry::PlaceholderSprite());
  GlobalValues::SetLevel(17);
  GlobalValues::SetCoins(3);
  GlobalValues::isGamePause = true;
  GlobalValues::coilCount = 9;
  RC_Handler::priceRevive = 1;
  PerksController::isPerkLoaded = false;
  DeckGame::CoilSpeed = 3;
  GoLoading::isFirstTime = false;
  GameController::levelWon.Subscribe([](int) {});
  DeckGame::updateStates.Subscribe([](int, bool) {});
  static BoardTables host;
  BoardHost::instance = &host;
  engine::Services::SetBrowser(nullptr);  // the desktop one would come back on next use
}

void ExpectUntouched() {
  EXPECT_EQ(engine::Loop::NodeCount(), 0u);
  EXPECT_EQ(engine::Scenes::IndexOf("Leftover"), -1);
  EXPECT_EQ(engine::RunningTweenCount(), 0u);
  EXPECT_EQ(engine::Time::frames(), 0u);
  EXPECT_EQ(engine::Time::time(), 0);
  EXPECT_EQ(engine::Time::scale(), 1);
  engine::Rng fresh;
  EXPECT_EQ(engine::Random::Shared().Next(), fresh.Next());
  EXPECT_FALSE(engine::Input::quitRequested());
  EXPECT_EQ(engine::Screen::width(), 1080);
  EXPECT_EQ(engine::Screen::height(), 1920);
  EXPECT_EQ(engine::Screen::safeArea().y, 0);
  EXPECT_FALSE(engine::ArtRegistry::HasSprite("leftover"));
  EXPECT_EQ(GlobalValues::Level(), 1);
  EXPECT_EQ(GlobalValues::Coins(), 150);
  EXPECT_FALSE(GlobalValues::isGamePause);
  EXPECT_EQ(GlobalValues::coilCount, 0);
  EXPECT_EQ(RC_Handler::priceRevive, 50);
  EXPECT_TRUE(PerksController::isPerkLoaded);
  EXPECT_EQ(DeckGame::CoilSpeed, 1);
  EXPECT_TRUE(GoLoading::isFirstTime);
  EXPECT_EQ(GameController::levelWon.Count(), 0u);
  EXPECT_EQ(DeckGame::updateStates.Count(), 0u);
  EXPECT_EQ(BoardHost::instance, nullptr);
  // The fakes, never the desktop's browser or network.
  EXPECT_NE(dynamic_cast<engine::FakeBrowser*>(&engine::Services::Browser()), nullptr);
  EXPECT_NE(dynamic_cast<engine::OfflineHttp*>(&engine::Services::Http()), nullptr);
  EXPECT_NE(dynamic_cast<engine::FakeAds*>(&engine::Services::Ads()), nullptr);
  EXPECT_NE(dynamic_cast<engine::FakeApplication*>(&engine::Services::Application()), nullptr);
  // A fresh, empty data folder of the test's own.
  const auto folder = engine::DataFolder::Path();
  EXPECT_EQ(folder, loomtest::DataFolderOfTest());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(engine::Store::Get().File(), folder / "store.db");
}

// Runs in either order (also shuffled): each finds the world fresh and leaves it dirty.
TEST(Isolation, FirstTestFindsTheWorldFreshAndLeavesItDirty) {
  ExpectUntouched();
  DirtyEverything();
}

TEST(Isolation, SecondTestFindsTheWorldFreshAndLeavesItDirty) {
  ExpectUntouched();
  DirtyEverything();
}

class IsolationFixture : public loomtest::GameFixture {};

TEST_F(IsolationFixture, ASetUpMidTestStartsAfresh) {
  const auto first = folder();
  DirtyEverything();
  TearDown();
  SetUp();
  ExpectUntouched();
  EXPECT_NE(folder(), first);
  EXPECT_FALSE(std::filesystem::exists(first));
}

TEST_F(IsolationFixture, TheGamesTestingClassKeepsItsName) {
  engine::LogCapture log;
  auto* t = engine::Node::Create("testing")->Add<loom::testing>();
  EXPECT_TRUE(t->CallOperation("joinArguments"));
  EXPECT_TRUE(log.Contains("I am Mira"));
  ::testing::Test::RecordProperty("gtest", "::testing");
}

}  // namespace
