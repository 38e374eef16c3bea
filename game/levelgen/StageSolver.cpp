#include "game/levelgen/StageSolver.h"

#include <algorithm>
#include <bit>

#include "game/levelgen/SeededRandom.h"

namespace loom {
using CellType = StageData::CellType;

namespace {

// Open-addressing set of board states (bit sets of coils that have left). The empty key is 0,
// which is never stored: the start state is searched once and needs no memo.
class MaskSet {
 public:
  MaskSet() : slots_(1 << 12, 0) {}
  bool Contains(std::uint64_t key) const {
    if (key == 0) return false;
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == key) return true;
      if (slots_[i] == 0) return false;
    }
  }
  void Insert(std::uint64_t key) {
    if (key == 0) return;
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Put(key);
  }

 private:
  static std::size_t Hash(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    return static_cast<std::size_t>(k);
  }
  void Put(std::uint64_t key) {
    std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == key) return;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++count_;
        return;
      }
    }
  }
  void Grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    count_ = 0;
    for (auto k : old)
      if (k) Put(k);
  }
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
};

constexpr std::uint64_t Bit(int i) { return std::uint64_t{1} << i; }

}  // namespace

StageSolver::StageSolver(const StageData& stage) : stage_(stage) {
  const int cells = static_cast<int>(stage.Data.size());
  valid_ = stage.Width > 0 && stage.Height > 0 && stage.Width * stage.Height == cells;
  coilOf_.assign(static_cast<std::size_t>(cells), -1);
  for (int c = 0; c < cells; ++c) {
    const CellType t = stage.Data[static_cast<std::size_t>(c)].Type;
    if (t == CellType::Coil || t == CellType::CoilLocked) {
      coilOf_[static_cast<std::size_t>(c)] = static_cast<int>(coilCell_.size());
      coilCell_.push_back(c);
    }
  }
}

std::vector<int> StageSolver::OpenedBy(int cell) const {
  std::vector<int> out;
  if (!Searchable() || cell < 0 || cell >= static_cast<int>(coilOf_.size()) ||
      coilOf_[static_cast<std::size_t>(cell)] < 0)
    return out;
  // Every coil closed: the departure's flood then names everything it reaches.
  StageData closed = stage_;
  for (auto& c : closed.Data) c.isActive = false;
  BoardModel board(closed, {}, true);
  board.WouldOpen(cell, out);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int> StageSolver::TriplesOf(const StageData& stage, int colorCount) {
  return PlayModel::TriplesOf(stage, colorCount);
}

bool StageSolver::Start(const std::vector<int>& cellColors, const std::vector<int>& triples,
                        PlayModel& model, bool& lost) const {
  lost = false;
  if (!Searchable()) return false;
  std::vector<bool> present(triples.size(), false);
  for (int cell : coilCell_) {
    int id = cell < static_cast<int>(cellColors.size()) ? cellColors[static_cast<std::size_t>(cell)] : -1;
    if (id < 0 || id >= static_cast<int>(triples.size())) return false;
    present[static_cast<std::size_t>(id)] = true;
  }
  for (std::size_t id = 0; id < triples.size(); ++id)
    if (triples[id] > 0 && !present[id]) lost = true;  // merges asked of a colour with no coil
  model.SetUnlockAtOnce(true);
  model.StartLevel();
  model.StartStage(stage_, cellColors, triples);
  return true;
}

// The depth-first walk: one model per depth, so a step is a copy and a tap, and stepping back
// is free. The key of a state is the set of coils that have left.
struct StageSolver::Search {
  Search(const StageSolver& s, long b, std::vector<PlayModel>& m) : solver(s), budget(b), models(m) {}
  const StageSolver& solver;
  long budget;
  long nodes = 0;
  bool outOfBudget = false;
  MaskSet lost;
  std::vector<PlayModel>& models;  // by depth
  std::vector<int> path;
  std::vector<int> probe;

  std::uint64_t MaskOf(const std::vector<int>& cells) const {
    std::uint64_t m = 0;
    for (int c : cells) m |= Bit(solver.coilOf_[static_cast<std::size_t>(c)]);
    return m;
  }

  bool Run(std::size_t depth, std::uint64_t left) {
    PlayModel& here = models[depth];
    if (here.StageWon()) return true;
    if (lost.Contains(left)) return false;
    if (++nodes > budget) {
      outOfBudget = true;
      return false;
    }
    struct Move {
      int coil;
      int color;
      std::uint64_t fresh;  // coils this departure would open that are not open yet
      int rank;
    };
    Move moves[64];
    int n = 0;
    const DeckModel& deck = here.Deck();
    for (int i = 0; i < solver.CoilCount(); ++i) {
      const int cell = solver.coilCell_[static_cast<std::size_t>(i)];
      if (!here.Board().Tappable(cell)) continue;
      const int c = here.Board().Colour(cell);
      const int inDeck = deck.CountOf(c);
      if (inDeck < 2 && deck.Count() + 1 >= DeckModel::kSlots) continue;  // the seventh slot
      probe.clear();
      here.Board().WouldOpen(cell, probe);
      const std::uint64_t fresh = MaskOf(probe);
      moves[n++] = {i, c, fresh, (2 - inDeck) * 128 - std::popcount(fresh)};
    }
    // Of two open coils of one colour, the one whose departure opens no more than the other's
    // need not be tried: any win that takes it now also works taking the other now and this
    // one where the other was taken (same deck, at least as much open at every step).
    int kept = 0;
    for (int a = 0; a < n; ++a) {
      bool dominated = false;
      for (int b = 0; b < n && !dominated; ++b) {
        if (a == b || moves[a].color != moves[b].color) continue;
        bool subset = (moves[a].fresh & ~moves[b].fresh) == 0;
        dominated = subset && (moves[a].fresh != moves[b].fresh || b < a);
      }
      if (!dominated) moves[kept++] = moves[a];
    }
    n = kept;
    std::sort(moves, moves + n, [](const Move& a, const Move& b) { return a.rank < b.rank; });
    for (int k = 0; k < n; ++k) {
      const int i = moves[k].coil;
      PlayModel& next = models[depth + 1];
      next = models[depth];
      next.Take(solver.coilCell_[static_cast<std::size_t>(i)]);
      path.push_back(i);
      if (Run(depth + 1, left | Bit(i))) return true;
      path.pop_back();
      if (outOfBudget) return false;
    }
    lost.Insert(left);
    return false;
  }
};

std::vector<PlayModel>& StageSolver::Models() const {
  // One model per depth, kept from search to search on this thread: a checker runs thousands
  // of searches, and the models' arrays then keep their capacity.
  thread_local std::vector<PlayModel> models;
  if (models.size() < coilCell_.size() + 1) models.resize(coilCell_.size() + 1);
  return models;
}

StageSolver::Result StageSolver::Solve(const std::vector<int>& cellColors,
                                       const std::vector<int>& triples, long nodeBudget) const {
  Result result;
  std::vector<PlayModel>& models = Models();
  PlayModel& start = models[0];
  bool lost = false;
  if (!Start(cellColors, triples, start, lost)) return result;  // Undecided: beyond the search
  if (lost) {
    result.outcome = Outcome::Lost;
    return result;
  }
  return SolveStarted(models, nodeBudget);
}

StageSolver::Result StageSolver::SolveFrom(const PlayModel& at, long nodeBudget) const {
  Result result;
  std::vector<PlayModel>& models = Models();
  if (!Searchable() || at.Board().CellCount() != static_cast<int>(coilOf_.size())) return result;
  PlayModel& start = models[0];
  start = at;
  start.SetUnlockAtOnce(true);
  for (int cell : coilCell_) start.FinishUnlock(cell);
  return SolveStarted(models, nodeBudget);
}

StageSolver::Result StageSolver::SolveStarted(std::vector<PlayModel>& models, long nodeBudget) const {
  Result result;
  const PlayModel& start = models[0];
  // Coils that no departure can ever open stay on the board: without enough of a colour
  // elsewhere the stage is lost whatever the order. Leaving every coil that opens, until none
  // is left, takes exactly the reachable ones; the deck's spools count too.
  BoardModel reach = start.Board();
  std::vector<int> supply;
  auto add = [&supply](int colour) {
    if (colour < 0) return;
    if (colour >= static_cast<int>(supply.size())) supply.resize(static_cast<std::size_t>(colour) + 1, 0);
    ++supply[static_cast<std::size_t>(colour)];
  };
  for (int colour : start.Deck().Slots()) add(colour);
  std::uint64_t left = 0;
  for (int cell : coilCell_)
    if (!reach.HoldsCoil(cell)) left |= Bit(coilOf_[static_cast<std::size_t>(cell)]);
  for (bool more = true; more;) {
    more = false;
    for (int cell : coilCell_)
      if (reach.Tappable(cell)) {
        add(reach.Colour(cell));
        reach.Depart(cell);
        more = true;
      }
  }
  for (int c = 0; c < start.ColourCount(); ++c) {
    const int have = c < static_cast<int>(supply.size()) ? supply[static_cast<std::size_t>(c)] : 0;
    if (have < 3 * start.MergesWantedOf(c)) {
      result.outcome = Outcome::Lost;
      return result;
    }
  }
  Search s(*this, nodeBudget, models);
  bool won = s.Run(0, left);
  result.nodes = s.nodes;
  if (won) {
    result.outcome = Outcome::Won;
    for (int i : s.path) result.moves.push_back(coilCell_[static_cast<std::size_t>(i)]);
  } else {
    result.outcome = s.outOfBudget ? Outcome::Undecided : Outcome::Lost;
  }
  return result;
}

StageSolver::Outcome StageSolver::Playout(const std::vector<int>& cellColors,
                                          const std::vector<int>& triples,
                                          SeededRandom& random) const {
  thread_local PlayModel model;
  bool lost = false;
  if (!Start(cellColors, triples, model, lost) || lost) return Outcome::Lost;
  while (!model.StageWon()) {
    int best[64];
    int n = 0, bestRank = 3;
    const DeckModel& deck = model.Deck();
    for (int cell : coilCell_) {
      if (!model.Board().Tappable(cell)) continue;
      const int c = model.Board().Colour(cell);
      if (deck.WouldFill(c)) continue;
      const int rank = 2 - deck.CountOf(c);
      if (rank < bestRank) {
        bestRank = rank;
        n = 0;
      }
      if (rank == bestRank) best[n++] = cell;
    }
    if (n == 0) return Outcome::Lost;
    model.Take(best[random.Range(0, n)]);
  }
  return Outcome::Won;
}

}  // namespace loom
