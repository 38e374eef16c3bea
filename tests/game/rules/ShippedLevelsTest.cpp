// Every stage of every shipped level, on the model as the game will play it: colours drawn as
// the board builder draws them (from the seeds the solver-replay test uses), the solver's
// winning moves tapped one by one with locks finishing their unlock in between, the deck
// carrying over from stage to stage. Each move must be a tap the model takes with room in the
// deck, and each stage must be won exactly at its last move with nothing left on the board or
// in the deck. And Magnet used anywhere on those lines leaves every stage winnable.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/leveldata/LevelAssets.h"
#include "game/rules/PlayModel.h"
#include "game/levelgen/StageSolver.h"
#include "tests/support/GameFixture.h"
#include "game/core/GlobalValues.h"

using namespace loom;

namespace {

constexpr long kBudget = 2000000;
constexpr int kSeedsToTry = 5;

// One stage of a level's draw: its colours as the board builder draws them and the solver's line.
struct StageLine {
  const StageData* stage = nullptr;
  std::vector<int> colours, triples;
  StageSolver::Result result;
};

// Every stage of the draw from `seed`, in order; empty when a stage is not winnable.
std::vector<StageLine> Lines(const LevelAssets& level, std::uint64_t seed) {
  engine::Rng draw(seed);
  std::vector<StageLine> lines;
  for (int s = 0; s < level.StageCount(); ++s) {
    StageLine& line = lines.emplace_back();
    line.stage = &level.Stages[static_cast<std::size_t>(s)];
    line.triples = PlayModel::TriplesOf(*line.stage, level.ColorCount());
    line.colours = line.stage->DrawColors(level.DisableRandom, [&draw](int a, int b) { return draw.Range(a, b); }).cell;
    line.result = StageSolver(*line.stage).Solve(line.colours, line.triples, kBudget);
    if (line.result.outcome == StageSolver::Outcome::Lost) return {};
  }
  return lines;
}

// The first draw of the seeds tried whose every stage is winnable, with its lines.
struct Draw {
  std::uint64_t seed = 0;
  std::vector<StageLine> lines;
};
std::optional<Draw> WinnableDraw(const LevelAssets& level, int n) {
  for (int attempt = 0; attempt < kSeedsToTry; ++attempt) {
    const std::uint64_t seed = static_cast<std::uint64_t>(n) * 100000 + static_cast<std::uint64_t>(attempt);
    std::vector<StageLine> lines = Lines(level, seed);
    if (!lines.empty()) return Draw{seed, std::move(lines)};
  }
  return std::nullopt;
}

void PlayLevel(const std::vector<StageLine>& lines) {
  PlayModel model;
  for (std::size_t s = 0; s < lines.size(); ++s) {
    SCOPED_TRACE(::testing::Message() << "stage " << s);
    const StageLine& line = lines[s];
    const StageData& stage = *line.stage;
    model.StartStage(stage, line.colours, line.triples);
    EXPECT_EQ(model.Board().CoilsOnBoard(), stage.CountCells(StageData::CellType::Coil) +
                                                stage.CountCells(StageData::CellType::CoilLocked));
    const StageSolver::Result& result = line.result;
    ASSERT_EQ(result.outcome, StageSolver::Outcome::Won) << "the solver gave up";
    for (std::size_t k = 0; k < result.moves.size(); ++k) {
      const int cell = result.moves[k];
      for (int c = 0; c < model.Board().CellCount(); ++c) model.FinishUnlock(c);
      EXPECT_TRUE(model.CanTake(cell)) << "move " << k << " cell " << cell << " is not a tap the model takes";
      EXPECT_FALSE(model.StageWon()) << "won before move " << k;
      const TapResult r = model.Tap(cell);
      EXPECT_EQ(r.kind, TapResult::Kind::Left);
      EXPECT_FALSE(r.arrival.full) << "move " << k << " filled the deck";
      EXPECT_EQ(r.stageWon, k + 1 == result.moves.size());
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_TRUE(model.StageWon());
    EXPECT_EQ(model.Board().CoilsOnBoard(), 0);
    EXPECT_EQ(model.Deck().Count(), 0);
  }
}

// Magnet after every move of the solver's line of every stage (locks unlocking at once): what
// is left is still won, by the solver from there.
void MagnetOnEveryLine(const std::vector<StageLine>& lines) {
  int pulls = 0;
  for (std::size_t s = 0; s < lines.size(); ++s) {
    const StageLine& line = lines[s];
    const StageSolver solver(*line.stage);
    const std::vector<int>& moves = line.result.moves;
    for (std::size_t k = 0; k < moves.size(); ++k) {
      SCOPED_TRACE(::testing::Message() << "stage " << s << " after move " << k);
      PlayModel model;
      model.SetUnlockAtOnce(true);
      model.StartStage(*line.stage, line.colours, line.triples);
      for (std::size_t i = 0; i < k; ++i) ASSERT_TRUE(model.Take(moves[i]));
      if (model.Magnet().kind != MagnetResult::Kind::Pulled) continue;
      ++pulls;
      EXPECT_LT(model.Deck().Count(), DeckModel::kSlots);
      if (!model.StageWon()) EXPECT_EQ(solver.SolveFrom(model, kBudget).outcome, StageSolver::Outcome::Won);
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(pulls, 0);
}

class ShippedLevelOnTheModel : public loomtest::GameFixture, public ::testing::WithParamInterface<int> {
 protected:
  void Check(void (*check)(const std::vector<StageLine>&)) {
    const int n = GetParam();
    auto level = LevelAssets::Load(n);
    ASSERT_TRUE(level) << "level " << n << " does not load";
    std::optional<Draw> draw = WinnableDraw(*level, n);
    ASSERT_TRUE(draw) << "level " << n << ": no winnable draw in " << kSeedsToTry << " seeds";
    SCOPED_TRACE(::testing::Message() << "level " << n << " seed " << draw->seed);
    check(draw->lines);
  }
};

TEST_P(ShippedLevelOnTheModel, SolverMovesWinEveryStage) { Check(PlayLevel); }

TEST_P(ShippedLevelOnTheModel, MagnetAnywhereOnTheLineLeavesTheStageWinnable) { Check(MagnetOnEveryLine); }

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevelOnTheModel, ::testing::Range(1, GlobalValues::shippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
