#pragma once
// Exact search of one stage under the board rules (game/rules: the same model the game plays
// on), without boosters: a coil may leave while it is open; a departure opens its four
// neighbours and every coil or locked coil bordering an empty region next to it (walls, tubes
// and vacated cells stop the flood); a locked coil reached by the flood becomes an open coil;
// the deck holds seven slots, three of a colour merge at once, and a seventh spool without a
// merge ends the stage. The stage is won once every colour has merged the triples its
// RandomCoils lists.
//
// With the colours drawn, the board is fully known, so which coils are open and what the deck
// holds follow from the set of coils that have left: the search is a depth-first walk on
// copies of the model, keyed by those sets (one bit per coil), with every set proven lost
// remembered, and a node budget that turns a search too large to finish into "undecided".
#include "game/levelgen/SeededRandom.h"
#include <cstdint>
#include <vector>

#include "game/leveldata/StageData.h"
#include "game/rules/PlayModel.h"

namespace loom {

class StageSolver {
 public:
  enum class Outcome { Won, Lost, Undecided };
  static constexpr int kDeckSlots = DeckModel::kSlots;
  static constexpr int kMaxCoils = 64;  // a state is keyed by one 64-bit word

  struct Result {
    Outcome outcome = Outcome::Undecided;
    long nodes = 0;             // states expanded
    std::vector<int> moves;     // when won: the cells tapped, in order
  };

  explicit StageSolver(const StageData& stage);

  // Coils and locked coils on the board; above kMaxCoils the search gives Undecided.
  int CoilCount() const { return static_cast<int>(coilCell_.size()); }
  bool Searchable() const { return CoilCount() <= kMaxCoils && valid_; }
  // Cells a departure from `cell` opens (coils and locked coils), for tests and tools.
  std::vector<int> OpenedBy(int cell) const;

  // `cellColors`: colour id per cell (StageData::DrawColors); `triples`: per colour id, the
  // number of merges the stage asks for (its count in RandomCoils div 3).
  Result Solve(const std::vector<int>& cellColors, const std::vector<int>& triples,
               long nodeBudget) const;
  // The same from a stage part played (`at`: this stage's board with the deck it has now, the
  // extra row left aside), e.g. after a booster; the moves go on from there.
  Result SolveFrom(const PlayModel& at, long nodeBudget) const;

  // One game by a casual player: takes a merge when one is open, else a coil that pairs with
  // the deck, else any open coil, breaking ties at random; never knowingly fills the seventh
  // slot. Won or Lost.
  Outcome Playout(const std::vector<int>& cellColors, const std::vector<int>& triples,
                  SeededRandom& random) const;

  // Per colour id the merges the RandomCoils list asks for.
  static std::vector<int> TriplesOf(const StageData& stage, int colorCount);

 private:
  struct Search;
  // The model at the start of the stage for these colours; false when the colours do not fit
  // the search (Undecided), `lost` when a colour asked to merge has no coil (never won).
  bool Start(const std::vector<int>& cellColors, const std::vector<int>& triples, PlayModel& model,
             bool& lost) const;
  // The search from models[0]: Lost at once when a colour cannot reach its merges through the
  // coils the flood can ever open.
  Result SolveStarted(std::vector<PlayModel>& models, long nodeBudget) const;
  std::vector<PlayModel>& Models() const;

  StageData stage_;
  bool valid_ = false;               // the cells fill the grid
  std::vector<int> coilCell_;        // coil index → cell
  std::vector<int> coilOf_;          // cell → coil index, −1 for other cells
};

}  // namespace loom
