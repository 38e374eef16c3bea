// Quick Weave's day: its boards, its score rules and its records.
#include <gtest/gtest.h>

#include "engine/store/Store.h"
#include "game/leveldata/LevelRules.h"
#include "game/quickweave/QuickWeave.h"
#include "game/quickweave/QuickWeaveRecords.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

class QuickWeaveTest : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    palette = PaletteAsset::LoadResource();
    ASSERT_TRUE(palette);
  }
  std::unique_ptr<PaletteAsset> palette;
};

TEST_F(QuickWeaveTest, TheSameDayMakesTheSameBoardsAndAnotherDayOthers) {
  const QuickWeave::Run a = QuickWeave::BuildRun(740000, *palette, 30);
  const QuickWeave::Run b = QuickWeave::BuildRun(740000, *palette, 30);
  const QuickWeave::Run c = QuickWeave::BuildRun(740001, *palette, 30);
  ASSERT_EQ(a.levels.size(), static_cast<std::size_t>(QuickWeave::kBoards)) << a.error;
  ASSERT_EQ(c.levels.size(), static_cast<std::size_t>(QuickWeave::kBoards)) << c.error;
  auto text = [](const QuickWeave::Run& r) {
    std::string all;
    for (const auto& level : r.levels) all += level->ToJsonText();
    return all;
  };
  EXPECT_EQ(text(a), text(b));
  EXPECT_NE(text(a), text(c));
  for (const QuickWeave::Board& board : a.boards) {
    EXPECT_GE(board.level, 2);
    EXPECT_LE(board.level, 30);
  }
}

TEST_F(QuickWeaveTest, EveryBoardIsAPlayableSmallLevel) {
  const QuickWeave::Run run = QuickWeave::BuildRun(740002, *palette, 30);
  ASSERT_FALSE(run.levels.empty()) << run.error;
  for (const auto& level : run.levels) {
    // It passes the same load checks and rules a shipped level does.
    std::string error;
    auto reloaded = LevelAssets::FromText(level->ToJsonText(), "board", LevelAssets::Checks::Playable, &error);
    ASSERT_TRUE(reloaded) << error;
    EXPECT_TRUE(LevelRules::Check(*reloaded, palette.get()).empty());
    ASSERT_EQ(reloaded->StageCount(), 1);
    EXPECT_EQ(reloaded->Stages[0].Width * reloaded->Stages[0].Height, 25);
    EXPECT_LE(reloaded->ColorCount(), QuickWeave::kMaxColors);
    EXPECT_TRUE(reloaded->HideUI);
  }
}

TEST_F(QuickWeaveTest, NoLevelsToWeaveFromIsSaid) {
  const QuickWeave::Run run = QuickWeave::BuildRun(1, *palette, 30, [](int) { return nullptr; });
  EXPECT_TRUE(run.levels.empty());
  EXPECT_FALSE(run.error.empty());
  EXPECT_TRUE(QuickWeave::BuildRun(1, *palette, 1).levels.empty());
}

TEST_F(QuickWeaveTest, ScoreRules) {
  struct Case { int score, afterPenalty, coins; };
  for (Case c : {Case{0, 0, 0}, Case{25, 0, 2}, Case{30, 0, 3}, Case{31, 1, 3}, Case{480, 450, 48},
                 Case{5000, 4970, QuickWeave::kMaxReward}}) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(QuickWeave::AfterPenalty(c.score), c.afterPenalty);
    EXPECT_EQ(QuickWeave::RewardCoins(c.score), c.coins);
  }
}

TEST_F(QuickWeaveTest, RecordsOverAScriptedWeekSurviveARestart) {
  // day, score → best of the day, best ever, streak, coins paid, the day's reward still waiting
  struct Run { int day, score, bestToday, bestEver, streak, coins; bool waiting; };
  const Run runs[] = {
      {100, 6, 6, 6, 1, 0, true},           // too short to earn a coin: the reward waits
      {100, 240, 240, 240, 1, 24, false},   // the day's first run that earns pays
      {100, 300, 300, 300, 1, 0, false},    // a second run of the day does not
      {100, 120, 300, 300, 1, 0, false},
      {101, 90, 90, 300, 2, 9, false},      // the next day: the streak grows, the day's best starts over
      {103, 500, 500, 500, 1, 50, false},   // a day missed: the streak starts again
      {103, -5, 500, 500, 1, 0, false},
  };
  for (const Run& r : runs) {
    SCOPED_TRACE(testing::Message() << "day " << r.day << " score " << r.score);
    const QuickWeaveRecords::Outcome out = QuickWeaveRecords::Finish(r.day, r.score);
    EXPECT_EQ(out.bestToday, r.bestToday);
    EXPECT_EQ(out.bestEver, r.bestEver);
    EXPECT_EQ(out.streak, r.streak);
    EXPECT_EQ(out.coins, r.coins);
    ReopenStore();
    EXPECT_EQ(QuickWeaveRecords::BestToday(r.day), r.bestToday);
    EXPECT_EQ(QuickWeaveRecords::BestEver(), r.bestEver);
    EXPECT_EQ(QuickWeaveRecords::Streak(r.day), r.streak);
    EXPECT_EQ(QuickWeaveRecords::RewardWaiting(r.day), r.waiting);
  }
  EXPECT_EQ(QuickWeaveRecords::Streak(105), 0);
  EXPECT_TRUE(QuickWeaveRecords::RewardWaiting(104));
}

}  // namespace
