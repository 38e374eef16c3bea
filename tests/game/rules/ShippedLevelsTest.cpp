// Every stage of every shipped level, on the model as the game will play it: colours drawn as
// the board builder draws them (from the seeds the solver-replay test uses), the solver's
// winning moves tapped one by one with locks finishing their unlock in between, the deck
// carrying over from stage to stage. Each move must be a tap the model takes with room in the
// deck, and each stage must be won exactly at its last move with nothing left on the board or
// in the deck.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "game/leveldata/LevelAssets.h"
#include "game/rules/PlayModel.h"
#include "game/levelgen/StageSolver.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

constexpr long kBudget = 2000000;
constexpr int kSeedsToTry = 5;

enum class Played { Won, NotWinnable, Broken };

Played PlayLevel(const LevelAssets& level, std::uint64_t seed) {
  engine::Rng draw(seed);
  PlayModel model;
  for (int s = 0; s < level.StageCount(); ++s) {
    SCOPED_TRACE(::testing::Message() << "stage " << s);
    const StageData& stage = level.Stages[static_cast<std::size_t>(s)];
    const std::vector<int> triples = PlayModel::TriplesOf(stage, level.ColorCount());
    const StageData::ColorDraw colours =
        stage.DrawColors(level.DisableRandom, [&draw](int a, int b) { return draw.Range(a, b); });
    model.StartStage(stage, colours.cell, triples);
    EXPECT_EQ(model.Board().CoilsOnBoard(), stage.CountCells(StageData::CellType::Coil) +
                                                stage.CountCells(StageData::CellType::CoilLocked));
    const StageSolver::Result result = StageSolver(stage).Solve(colours.cell, triples, kBudget);
    if (result.outcome == StageSolver::Outcome::Lost) return Played::NotWinnable;
    EXPECT_EQ(result.outcome, StageSolver::Outcome::Won) << "the solver gave up";
    if (result.outcome != StageSolver::Outcome::Won) return Played::Broken;
    for (std::size_t k = 0; k < result.moves.size(); ++k) {
      const int cell = result.moves[k];
      for (int c = 0; c < model.Board().CellCount(); ++c) model.FinishUnlock(c);
      EXPECT_TRUE(model.CanTake(cell)) << "move " << k << " cell " << cell << " is not a tap the model takes";
      EXPECT_FALSE(model.StageWon()) << "won before move " << k;
      const TapResult r = model.Tap(cell);
      EXPECT_EQ(r.kind, TapResult::Kind::Left);
      EXPECT_FALSE(r.arrival.full) << "move " << k << " filled the deck";
      EXPECT_EQ(r.stageWon, k + 1 == result.moves.size());
      if (::testing::Test::HasFailure()) return Played::Broken;
    }
    EXPECT_TRUE(model.StageWon());
    EXPECT_EQ(model.Board().CoilsOnBoard(), 0);
    EXPECT_EQ(model.Deck().Count(), 0);
  }
  return Played::Won;
}

class ShippedLevelOnTheModel : public loomtest::GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevelOnTheModel, SolverMovesWinEveryStage) {
  const int n = GetParam();
  auto level = LevelAssets::Load(n);
  ASSERT_TRUE(level) << "level " << n << " does not load";
  for (int attempt = 0; attempt < kSeedsToTry; ++attempt) {
    const std::uint64_t seed = static_cast<std::uint64_t>(n) * 100000 + static_cast<std::uint64_t>(attempt);
    SCOPED_TRACE(::testing::Message() << "level " << n << " seed " << seed);
    const Played played = PlayLevel(*level, seed);
    if (played != Played::NotWinnable) return;
  }
  ADD_FAILURE() << "level " << n << ": no winnable draw in " << kSeedsToTry << " seeds";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelOnTheModel, ::testing::Range(1, 31),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
