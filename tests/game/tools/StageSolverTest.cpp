#include <gtest/gtest.h>

#include "game/levelgen/SeededRandom.h"
#include "game/levelgen/StageSolver.h"

namespace loom {
namespace {

using Outcome = StageSolver::Outcome;
using CellType = StageData::CellType;

// A one-row corridor: `colors` left to right (one letter per coil, A = colour 0), only the cell
// at `open` open at the start. A departure opens its left and right neighbours.
struct Corridor {
  StageData stage;
  std::vector<int> colors;
  std::vector<int> triples;
};

Corridor MakeCorridor(const std::string& letters, int open) {
  Corridor c;
  c.stage.Width = static_cast<int>(letters.size());
  c.stage.Height = 1;
  c.triples.assign(4, 0);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    StageData::CellData cell;
    cell.Type = CellType::Coil;
    cell.isActive = static_cast<int>(i) == open;
    c.stage.Data.push_back(cell);
    int color = letters[i] - 'A';
    c.colors.push_back(color);
  }
  std::vector<int> count(4, 0);
  for (int id : c.colors) ++count[static_cast<std::size_t>(id)];
  for (int k = 0; k < 4; ++k) c.triples[static_cast<std::size_t>(k)] = count[static_cast<std::size_t>(k)] / 3;
  return c;
}

TEST(StageSolver, WinsByTakingTheRightCorridorFirst) {
  // Centre A; going left first (B C D B C D) piles up A BB CC DD: seven spools and no merge.
  // Taking A A on the right first merges A, and then left B C D, right B C D, left B C D wins.
  Corridor c = MakeCorridor("DCBDCBAAABCD", 6);
  StageSolver solver(c.stage);
  auto result = solver.Solve(c.colors, c.triples, 10000);
  ASSERT_EQ(result.outcome, Outcome::Won);
  ASSERT_EQ(result.moves.size(), 12u);
  EXPECT_EQ(result.moves[0], 6);
  // Replay the moves under the rules: each tapped coil open, the deck never reaching seven.
  std::vector<int> deck(4, 0);
  std::vector<bool> gone(12, false), open(12, false);
  open[6] = true;
  int held = 0;
  for (int cell : result.moves) {
    ASSERT_TRUE(open[static_cast<std::size_t>(cell)] && !gone[static_cast<std::size_t>(cell)]) << cell;
    gone[static_cast<std::size_t>(cell)] = true;
    if (cell > 0) open[static_cast<std::size_t>(cell - 1)] = true;
    if (cell < 11) open[static_cast<std::size_t>(cell + 1)] = true;
    int& n = deck[static_cast<std::size_t>(c.colors[static_cast<std::size_t>(cell)])];
    if (++n == 3) { n = 0; held -= 2; } else { ++held; }
    ASSERT_LT(held, 7);
  }
  EXPECT_EQ(held, 0);
}

TEST(StageSolver, ForcedCorridorIsLostAtTheSeventhSlot) {
  // Only the left end is open and each departure opens the next cell: A A B B C C D fills all
  // seven slots without a merge.
  Corridor c = MakeCorridor("AABBCCDABCDD", 0);
  StageSolver solver(c.stage);
  auto result = solver.Solve(c.colors, c.triples, 10000);
  EXPECT_EQ(result.outcome, Outcome::Lost);
  EXPECT_EQ(result.nodes, 7);  // the seven forced positions before the deck is full
  SeededRandom random(3);
  EXPECT_EQ(solver.Playout(c.colors, c.triples, random), Outcome::Lost);
}

TEST(StageSolver, FloodOpensThroughEmptyCellsButNotWallsOrVacatedCells) {
  // Row 0: coil, empty, empty, coil     Row 1: coil, wall, empty, coil
  // Leaving (0,0) opens (0,1) below and, across the empty region, (3,0) and (3,1).
  StageData s;
  s.Width = 4;
  s.Height = 2;
  auto cell = [](CellType t) { StageData::CellData c; c.Type = t; return c; };
  s.Data = {cell(CellType::Coil), cell(CellType::Empty), cell(CellType::Empty), cell(CellType::Coil),
            cell(CellType::CoilLocked), cell(CellType::Wall), cell(CellType::Empty), cell(CellType::Coil)};
  StageSolver solver(s);
  EXPECT_EQ(solver.OpenedBy(0), (std::vector<int>{3, 4, 7}));
  EXPECT_EQ(solver.OpenedBy(4), (std::vector<int>{0}));  // the wall stops it on the right
}

TEST(StageSolver, BudgetTurnsALargeSearchIntoUndecided) {
  Corridor c = MakeCorridor("DCBDCBAAABCD", 6);
  StageSolver solver(c.stage);
  EXPECT_EQ(solver.Solve(c.colors, c.triples, 2).outcome, Outcome::Undecided);
}

}  // namespace
}  // namespace loom
