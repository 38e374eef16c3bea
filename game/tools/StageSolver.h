#pragma once
// Exact search of one stage under the board rules, without boosters: a coil may leave while it
// is open; a departure opens its four neighbours and every coil or locked coil bordering an
// empty region next to it (walls, tubes and vacated cells stop the flood); a locked coil reached
// by the flood becomes an open coil; the deck holds seven slots, three of a colour merge at
// once, and a seventh spool without a merge ends the stage. The stage is won once every colour
// has merged the triples its RandomCoils lists.
//
// With the colours drawn, the board is fully known, so which coils are open and what the deck
// holds follow from the set of coils that have left: the search is a depth-first walk over
// those sets, with every set proven lost remembered, and a node budget that turns a search too
// large to finish into "undecided".
#include "game/tools/SeededRandom.h"
#include <cstdint>
#include <vector>

#include "game/leveldata/StageData.h"

namespace loom {



class StageSolver {
 public:
  enum class Outcome { Won, Lost, Undecided };
  static constexpr int kDeckSlots = 7;
  static constexpr int kMaxCoils = 64;  // the search keeps the board in one 64-bit word

  struct Result {
    Outcome outcome = Outcome::Undecided;
    long nodes = 0;             // states expanded
    std::vector<int> moves;     // when won: the cells tapped, in order
  };

  explicit StageSolver(const StageData& stage);

  // Coils and locked coils on the board; above kMaxCoils the search gives Undecided.
  int CoilCount() const { return static_cast<int>(coilCell_.size()); }
  bool Searchable() const { return CoilCount() <= kMaxCoils; }
  // Cells a departure from `cell` opens (coils and locked coils), for tests and tools.
  std::vector<int> OpenedBy(int cell) const;

  // `cellColors`: colour id per cell (StageData::DrawColors); `triples`: per colour id, the
  // number of merges the stage asks for (its count in RandomCoils div 3).
  Result Solve(const std::vector<int>& cellColors, const std::vector<int>& triples,
               long nodeBudget) const;

  // One game by a casual player: takes a merge when one is open, else a coil that pairs with
  // the deck, else any open coil, breaking ties at random; never knowingly fills the seventh
  // slot. Won or Lost.
  Outcome Playout(const std::vector<int>& cellColors, const std::vector<int>& triples,
                  SeededRandom& random) const;

  // Per colour id the merges the RandomCoils list asks for.
  static std::vector<int> TriplesOf(const StageData& stage, int colorCount);

 private:
  struct Board;
  bool MakeBoard(const std::vector<int>& cellColors, const std::vector<int>& triples,
                 Board& board) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<int> coilCell_;        // coil index → cell
  std::vector<std::uint64_t> opens_; // coil index → coils its departure opens
  std::uint64_t initialOpen_ = 0;
};

}  // namespace loom
