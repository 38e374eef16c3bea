// The level play controller in its real scene: level and scheme choice, a stage won by taps on
// the board, the advance to the next stage and the win.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "game/board/DeckGame.h"
#include "game/board/TilesController.h"
#include "game/core/GlobalValues.h"
#include "game/home/GoLoading.h"
#include "game/level/GameController.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/OpenCoils.h"

using namespace loom;

namespace {

class GameControllerTest : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    loomtest::GameFixture::SetUp();
    GoLoading::isFirstTime = false;  // no bounce to "Loading", which these tests do not register
  }

  // Taps open coils, completing the colour the deck holds most of first, until the stage
  // changes or nothing is left to tap. Returns the taps made.
  int PlayStage(GameController* c) {
    int stage = c->CurStage();
    int taps = 0;
    // The limit of 200 rounds ends the test when play gets stuck; waiting rounds count towards it
    // as well as taps.
    for (int guard = 0; guard < 200 && c->CurStage() == stage && !c->completed; ++guard) {
      engine::Node* board = c->CurrentStageBoard();
      if (!board) break;
      std::map<int, int> inDeck;
      // Counts how many coils of each colour lie in the deck now. It is rebuilt each round, since
      // a tap or a completed colour changes the deck.
      for (int id : DeckGame::instance->_coilId) ++inDeck[id];
      TilesController* best = nullptr;
      int bestScore = -1;
      for (const loomtest::OpenCoil& open : loomtest::OpenCoils(board)) {
        // A colour absent from the deck scores 0, which still beats the initial -1, so some coil
        // is chosen whenever one is open. On equal scores the first one found stays.
        int score = inDeck.count(open.color) ? inDeck[open.color] : 0;
        if (score > bestScore) bestScore = score, best = open.coil;
      }
      if (!best) {
        // Nothing can be tapped while coils are still moving, so time is stepped and the board
        // looked at again. Once the pixels reach the stage's total, the longer wait gives the
        // change of stage or the win time to happen.
        engine::Loop::StepSeconds(0.5f);
        if (c->GetPixels() == c->TotalStagePixels) engine::Loop::StepSeconds(1.5f);
        continue;
      }
      best->OnTap();
      ++taps;
      engine::Loop::StepSeconds(0.4f);
    }
    // Lets what the last tap set off run out, so callers can check stage, pixels and win at once.
    engine::Loop::StepSeconds(3);
    return taps;
  }
};

TEST_F(GameControllerTest, LevelChoice) {
  struct Case { int stored; int lo, hi; };
  const int n = GlobalValues::totalLevels;
  EXPECT_EQ(n, 100);  // the level assets shipped
  // Up to the last level the stored number is used as it is. Past it, a level from 2 to n - 1 is
  // picked: with n = 100, both 101 and 500 must give 2 to 99.
  for (Case k : {Case{1, 1, 1}, Case{n - 1, n - 1, n - 1}, Case{n, n, n}, Case{n + 1, 2, n - 1},
                 Case{500, 2, n - 1}}) {
    // The choice beyond the last level varies, so one call would prove little about the bounds.
    for (int i = 0; i < 200; ++i) {
      int got = GameController::ChooseLevel(k.stored);
      ASSERT_GE(got, k.lo) << k.stored;
      ASSERT_LE(got, k.hi) << k.stored;
    }
  }
}

TEST_F(GameControllerTest, SchemeChangesOnlyAtMultiplesOfTen) {
  struct Case { int level; int scheme; };
  // The values follow level / 10 in whole numbers, modulo 3: 25 gives 2, 30 gives 3 and wraps to
  // 0, 40 gives 4 and wraps to 1.
  for (Case k : {Case{1, 0}, Case{9, 0}, Case{10, 1}, Case{11, 1}, Case{19, 1}, Case{20, 2},
                 Case{25, 2}, Case{30, 0}, Case{31, 0}, Case{40, 1}})
    EXPECT_EQ(GameController::GetCurColorScheme(k.level), k.scheme) << k.level;
}

// A two-stage fixture level: one colour, three coils per stage, one row of pixels per stage.
TEST_F(GameControllerTest, TapsWinTheStagesAndTheLevel) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("loom-play-overlay-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Levels");
  std::string cell = R"({"Type": 1, "Value": 0, "Direction": 0, "isActive": true, "String": ""})";
  std::string stage = R"({"Width": 3, "Height": 1, "RandomCoils": "0, 0, 0", "LockedCoils": "",
      "Tutorial": "", "Data": [)" + cell + "," + cell + "," + cell + "]}";
  std::string data;
  // Two rows of 32 pixels, all of colour 0; the slices [1, 1] give one row to each stage.
  for (int i = 0; i < 64; ++i) data += (i ? "," : "") + std::string("0");
  std::ofstream(dir / "Levels" / "1.json")
      << R"({"texture_Width": 32, "texture_Height": 2, "texture_Colors": [[1, 0, 0, 1]],
      "ColorsPalette_id": [0], "texture_Data": [)" << data << R"(], "Slices": [1, 1],
      "Stages": [)" << stage << "," << stage
      << R"(], "CoinsReward": 10, "IsHard": false, "HideUI": false, "DisableRandom": true})";
  // The overlay must be set before the scene is built, because building it loads the level; this
  // file then takes the place of the shipped level 1.
  engine::Resources::SetOverlay(dir);
  GlobalValues::SetLevel(1);
  int won = 0;
  // The event is static and the handler refers to a local variable, so it has to be unsubscribed
  // before the test returns.
  auto sub = GameController::levelWon.Subscribe([&](int reward) { won = reward; });

  GameController* c = BuildGamePlayScene();
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(c->levelAssets);
  EXPECT_EQ(c->CurStage(), 0);
  EXPECT_EQ(c->TotalStagePixels, 32);
  engine::Loop::StepSeconds(1.5f);
  EXPECT_EQ(PlayStage(c), 3);
  EXPECT_EQ(c->CurStage(), 1);
  EXPECT_EQ(c->GetPixels(), 32);
  // The total runs on across stages: 32 for the first, 32 + 32 for both. GetPixels likewise keeps
  // the first stage's 32.
  EXPECT_EQ(c->TotalStagePixels, 64);
  EXPECT_EQ(PlayStage(c), 3);
  EXPECT_TRUE(c->completed);
  EXPECT_EQ(c->GetPixels(), 64);
  // The reward passed with the event is the level's CoinsReward.
  EXPECT_EQ(won, 10);
  GameController::levelWon.Unsubscribe(sub);
  std::filesystem::remove_all(dir);
}

TEST_F(GameControllerTest, ShippedLevelOnePlaysToItsWin) {
  GlobalValues::SetLevel(1);
  // Fixes the random draws, so the same taps are made on each run.
  engine::Random::Seed(7);
  GameController* c = BuildGamePlayScene();
  ASSERT_TRUE(c && c->levelAssets);
  engine::Loop::StepSeconds(1.5f);
  PlayStage(c);
  EXPECT_TRUE(c->completed);
  // The whole picture, 32 rows of 32 pixels, is filled by a single PlayStage call, so this level
  // has one stage.
  EXPECT_EQ(c->GetPixels(), 32 * 32);
}

TEST_F(GameControllerTest, FullDeckFailsAfterTheToast) {
  GlobalValues::SetLevel(1);
  GameController* c = BuildGamePlayScene();
  ASSERT_TRUE(c && c->levelAssets);
  int failed = 0;
  auto sub = GameController::levelFailed.Subscribe([&] { ++failed; });
  c->ShowFailPanel();
  // The failure must come between 0.9 and 1.1 seconds of stepped time, and only once.
  engine::Loop::StepSeconds(0.9f);
  EXPECT_EQ(failed, 0);
  engine::Loop::StepSeconds(0.2f);
  EXPECT_EQ(failed, 1);
  GameController::levelFailed.Unsubscribe(sub);
}

TEST_F(GameControllerTest, BrokenLevelDataIsLoggedAndNothingStarts) {
  auto dir = std::filesystem::temp_directory_path() / ("loom-play-broken-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Levels");
  std::ofstream(dir / "Levels" / "1.json") << "{ not json";
  engine::Resources::SetOverlay(dir);
  GlobalValues::SetLevel(1);
  engine::LogCapture log;
  GameController* c = BuildGamePlayScene();
  ASSERT_NE(c, nullptr);
  // -1 means that no stage was started. The controller exists all the same, so code using it must
  // be ready for this value.
  EXPECT_EQ(c->CurStage(), -1);
  EXPECT_TRUE(log.Contains("cannot start level 1"));
  // Steps some frames to show that the scene also runs without a level.
  engine::Loop::StepSeconds(0.5f);
  std::filesystem::remove_all(dir);
}

}  // namespace
