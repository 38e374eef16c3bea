/*
 * Reduces a stage to one 64-bit mask per coil, holding the coils its departure opens, and plays
 * the board on those masks alone. The constructor builds the masks once; each query then has
 * MakeBoard turn a colouring into dense colour numbers and wanted merges. Solve rules out hopeless
 * boards cheaply before handing the rest to the recursive Search, while Playout plays a single
 * greedy game with the same deck arithmetic. Bit i stands for coil index i throughout, and
 * coilCell_ translates back to cells at the edges.
 */
#include "game/tools/StageSolver.h"

#include <algorithm>
#include <array>
#include <bit>

#include "game/tools/SeededRandom.h"

namespace loom {
using CellType = StageData::CellType;

namespace {

// Open-addressing set of board states (bit sets of coils that have left). The empty key is 0,
// which is never stored: the start state is searched once and needs no memo.
class MaskSet {
 public:
  // The slot count must stay a power of two, because probing wraps with size - 1 as a bit mask;
  // Grow keeps this by doubling.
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
    // Growing before the table passes half full guarantees an empty slot, which is what ends the
    // probe loops for an absent key. With 4096 slots, the insert made at count 2048 grows first,
    // since 2049 * 2 > 4096.
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Put(key);
  }

 private:
  // Folding the high half into the low bits matters because only the low bits pick a slot;
  // otherwise boards differing only in high-numbered coils would collide.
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
    // Put counts each key again as it is moved, so the count has to restart at zero.
    count_ = 0;
    for (auto k : old)
      if (k) Put(k);
  }
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
};

// Valid for i from 0 to 63 only; a shift by 64 is undefined.
constexpr std::uint64_t Bit(int i) { return std::uint64_t{1} << i; }

}  // namespace

// A coloured board: per coil its colour, plus per colour the merges still wanted.
struct StageSolver::Board {
  std::vector<int> color;          // coil index → dense colour index
  std::vector<int> wanted;         // dense colour → merges asked for
  int colors = 0;
  int wantedTotal = 0;
  std::uint64_t all = 0;
};

// Coils are numbered in cell order. When the board has too many coils or its size disagrees with
// the data, the masks are not built and opens_ stays empty, which OpenedBy and MakeBoard test for.
StageSolver::StageSolver(const StageData& stage) : width_(stage.Width), height_(stage.Height) {
  const int cells = static_cast<int>(stage.Data.size());
  auto type = [&](int cell) { return stage.Data[static_cast<std::size_t>(cell)].Type; };
  auto isCoil = [&](int cell) {
    return type(cell) == CellType::Coil || type(cell) == CellType::CoilLocked;
  };
  std::vector<int> coilIndex(static_cast<std::size_t>(cells), -1);
  for (int c = 0; c < cells; ++c)
    if (isCoil(c)) {
      coilIndex[static_cast<std::size_t>(c)] = static_cast<int>(coilCell_.size());
      coilCell_.push_back(c);
    }
  if (!Searchable() || width_ * height_ != cells) return;

  auto neighbours = [&](int cell) {
    // -1 marks a side off the board. The x tests stop a step from wrapping into the next row: on a
    // board 5 wide, cell 4 has no right neighbour although cell 5 exists.
    std::array<int, 4> n{-1, -1, -1, -1};
    int x = cell % width_, y = cell / width_;
    if (x > 0) n[0] = cell - 1;
    if (x + 1 < width_) n[1] = cell + 1;
    if (y > 0) n[2] = cell - width_;
    if (y + 1 < height_) n[3] = cell + width_;
    return n;
  };

  // Empty regions and the coils bordering each: a flood entering a region opens all of them.
  std::vector<int> region(static_cast<std::size_t>(cells), -1);
  std::vector<std::uint64_t> regionBorder;
  for (int c = 0; c < cells; ++c) {
    if (type(c) != CellType::Empty || region[static_cast<std::size_t>(c)] >= 0) continue;
    int id = static_cast<int>(regionBorder.size());
    regionBorder.push_back(0);
    std::vector<int> stack{c};
    region[static_cast<std::size_t>(c)] = id;
    while (!stack.empty()) {
      int at = stack.back();
      stack.pop_back();
      for (int n : neighbours(at)) {
        if (n < 0) continue;
        if (type(n) == CellType::Empty && region[static_cast<std::size_t>(n)] < 0) {
          region[static_cast<std::size_t>(n)] = id;
          stack.push_back(n);
        } else if (isCoil(n)) {
          // A bordering coil is recorded but not pushed on the stack, so the flood does not pass
          // through it.
          regionBorder[static_cast<std::size_t>(id)] |= Bit(coilIndex[static_cast<std::size_t>(n)]);
        }
      }
    }
  }

  // These masks do not depend on which coils have left. The open set is therefore initialOpen_
  // joined with the masks of the departed coils, in whatever order they went.
  opens_.assign(coilCell_.size(), 0);
  for (std::size_t i = 0; i < coilCell_.size(); ++i) {
    int cell = coilCell_[i];
    // A locked coil never starts open here, even with isActive set; only a neighbour's departure
    // can open it.
    if (type(cell) == CellType::Coil && stage.Data[static_cast<std::size_t>(cell)].isActive)
      initialOpen_ |= Bit(static_cast<int>(i));
    for (int n : neighbours(cell)) {
      if (n < 0) continue;
      if (isCoil(n)) opens_[i] |= Bit(coilIndex[static_cast<std::size_t>(n)]);
      else if (type(n) == CellType::Empty)
        opens_[i] |= regionBorder[static_cast<std::size_t>(region[static_cast<std::size_t>(n)])];
    }
    // A coil borders the empty region beside it, so its own bit comes in with that region's border
    // and is taken out again.
    opens_[i] &= ~Bit(static_cast<int>(i));
  }
}

// Gives the cells in ascending order, and an empty list for a cell without a coil or a board whose
// masks were not built.
std::vector<int> StageSolver::OpenedBy(int cell) const {
  std::vector<int> out;
  auto it = std::find(coilCell_.begin(), coilCell_.end(), cell);
  if (it == coilCell_.end() || opens_.empty()) return out;
  std::uint64_t m = opens_[static_cast<std::size_t>(it - coilCell_.begin())];
  for (std::size_t i = 0; i < coilCell_.size(); ++i)
    if (m & Bit(static_cast<int>(i))) out.push_back(coilCell_[i]);
  return out;
}

// Ids outside 0 to colorCount - 1 are ignored and leftovers are dropped: 7 coils of a colour give
// 2 merges.
std::vector<int> StageSolver::TriplesOf(const StageData& stage, int colorCount) {
  std::vector<int> triples(static_cast<std::size_t>(std::max(colorCount, 0)), 0);
  std::vector<int> count(triples.size(), 0);
  for (int id : stage.ColorList())
    if (id >= 0 && id < colorCount) ++count[static_cast<std::size_t>(id)];
  for (std::size_t c = 0; c < count.size(); ++c) triples[c] = count[c] / 3;
  return triples;
}

// There are two kinds of refusal, and callers must check both: false means the board cannot be set
// up, while true with wantedTotal at -1 means it is set up but can never be won.
bool StageSolver::MakeBoard(const std::vector<int>& cellColors, const std::vector<int>& triples,
                            Board& b) const {
  if (!Searchable() || opens_.size() != coilCell_.size()) return false;
  std::vector<int> dense(triples.size(), -1);
  b.color.assign(coilCell_.size(), 0);
  for (std::size_t i = 0; i < coilCell_.size(); ++i) {
    int cell = coilCell_[i];
    int id = cell < static_cast<int>(cellColors.size()) ? cellColors[static_cast<std::size_t>(cell)] : -1;
    if (id < 0 || id >= static_cast<int>(triples.size())) return false;
    // Colours are renumbered by first appearance, so coils with ids 5, 2, 5 become 0, 1, 0 and
    // later arrays need only two entries.
    if (dense[static_cast<std::size_t>(id)] < 0) dense[static_cast<std::size_t>(id)] = b.colors++;
    b.color[i] = dense[static_cast<std::size_t>(id)];
  }
  b.wanted.assign(static_cast<std::size_t>(b.colors), 0);
  b.wantedTotal = 0;
  for (std::size_t id = 0; id < triples.size(); ++id) {
    // A colour with no merges asked keeps a wanted count of 0, yet its coils still take deck slots
    // when they leave.
    if (triples[id] <= 0) continue;
    if (dense[id] < 0) {  // merges asked of a colour with no coil on the board: never won
      b.wantedTotal = -1;
      return true;
    }
    b.wanted[static_cast<std::size_t>(dense[id])] = triples[id];
    b.wantedTotal += triples[id];
  }
  b.all = coilCell_.size() == 64 ? ~std::uint64_t{0} : Bit(static_cast<int>(coilCell_.size())) - 1;
  return true;
}

namespace {

// Depth-first search with undo. It borrows the three vectors by reference, so they must outlive
// it, and `removed` must be sized to the number of colours before Run is called.
struct Search {
  Search(const std::vector<std::uint64_t>& o, const std::vector<int>& c, const std::vector<int>& w,
         long b)
      : opens(o), color(c), wanted(w), budget(b) {}
  const std::vector<std::uint64_t>& opens;
  const std::vector<int>& color;
  const std::vector<int>& wanted;
  long budget;
  long nodes = 0;
  bool outOfBudget = false;
  MaskSet lost;
  std::vector<int> removed;  // per colour: coils that have left
  std::vector<int> path;

  // `open`: coils open so far (including ones that left); `left`: coils that have left.
  bool Run(std::uint64_t left, std::uint64_t open, int deck, int wantedLeft) {
    if (wantedLeft == 0) return true;
    // The departed set alone is a sufficient key: the open coils, the deck and the merges still
    // wanted all follow from it, whatever the order of departures.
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
    // Clearing the lowest set bit each round visits every available coil once, in index order:
    // 0b1100 becomes 0b1000, then 0.
    for (std::uint64_t avail = open & ~left; avail; avail &= avail - 1) {
      int i = std::countr_zero(avail);
      int c = color[static_cast<std::size_t>(i)];
      // Every third coil of a colour merges, so the remainder is what still lies in the deck: 4
      // departed leave 1.
      int inDeck = removed[static_cast<std::size_t>(c)] % 3;
      // At deck 6 a coil that does not merge would be the seventh spool, so it is skipped; one
      // that completes a triple is allowed and brings the deck to 4.
      if (inDeck < 2 && deck + 1 >= StageSolver::kDeckSlots) continue;  // the seventh slot
      std::uint64_t fresh = opens[static_cast<std::size_t>(i)] & ~open;
      // Lower ranks are tried first. The factor 128 exceeds any possible popcount, so deck matches
      // decide and newly opened coils only break ties: a merge opening 1 ranks -1, a pair opening
      // 3 ranks 125, a new colour opening 5 ranks 251.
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
        // When both open exactly the same coils, the earlier entry wins, so the two cannot
        // eliminate each other.
        dominated = subset && (moves[a].fresh != moves[b].fresh || b < a);
      }
      // Compacting in place works because kept never passes a: no move still to be judged is
      // overwritten.
      if (!dominated) moves[kept++] = moves[a];
    }
    n = kept;
    std::sort(moves, moves + n, [](const Move& a, const Move& b) { return a.rank < b.rank; });
    for (int k = 0; k < n; ++k) {
      int i = moves[k].coil;
      int c = color[static_cast<std::size_t>(i)];
      int& r = removed[static_cast<std::size_t>(c)];
      bool merge = r % 3 == 2;
      int wantedNow = wantedLeft;
      // Only merges up to the wanted number count. With 1 wanted, the sixth coil makes a second
      // merge that frees the deck but leaves wantedNow unchanged.
      if (merge && (r + 1) / 3 <= wanted[static_cast<std::size_t>(c)]) --wantedNow;
      ++r;
      path.push_back(i);
      bool won = Run(left | (std::uint64_t{1} << i), open | opens[static_cast<std::size_t>(i)],
                     merge ? deck - 2 : deck + 1, wantedNow);
      --r;
      if (won) return true;
      path.pop_back();
      // This return must come before the insert below: a state cut short by the budget has not
      // been proven lost.
      if (outOfBudget) return false;
    }
    lost.Insert(left);
    return false;
  }
};

}  // namespace

StageSolver::Result StageSolver::Solve(const std::vector<int>& cellColors,
                                       const std::vector<int>& triples, long nodeBudget) const {
  Result result;
  Board b;
  if (!MakeBoard(cellColors, triples, b)) return result;  // Undecided: beyond the search
  if (b.wantedTotal < 0) {
    result.outcome = Outcome::Lost;
    return result;
  }
  // Coils that no departure can ever open stay on the board: without enough of a colour
  // elsewhere the stage is lost whatever the order.
  std::uint64_t reach = initialOpen_, before = 0;
  // Repeats until a pass adds nothing. Deck limits are ignored, so this can only overestimate what
  // is reachable, and a shortage found here is a real loss.
  while (reach != before) {
    before = reach;
    for (std::uint64_t m = reach; m; m &= m - 1) reach |= opens_[static_cast<std::size_t>(std::countr_zero(m))];
  }
  std::vector<int> supply(static_cast<std::size_t>(b.colors), 0);
  for (std::uint64_t m = reach; m; m &= m - 1) ++supply[static_cast<std::size_t>(b.color[static_cast<std::size_t>(std::countr_zero(m))])];
  // Two wanted merges need six reachable coils of that colour; five settle the stage as lost with
  // no node spent.
  for (int c = 0; c < b.colors; ++c)
    if (supply[static_cast<std::size_t>(c)] < 3 * b.wanted[static_cast<std::size_t>(c)]) {
      result.outcome = Outcome::Lost;
      return result;
    }
  Search s(opens_, b.color, b.wanted, nodeBudget);
  s.removed.assign(static_cast<std::size_t>(b.colors), 0);
  bool won = s.Run(0, initialOpen_, 0, b.wantedTotal);
  result.nodes = s.nodes;
  if (won) {
    result.outcome = Outcome::Won;
    // A win leaves the path unpopped all the way up the recursion, so it holds the complete order
    // of taps as coil indices.
    for (int i : s.path) result.moves.push_back(coilCell_[static_cast<std::size_t>(i)]);
  } else {
    result.outcome = s.outOfBudget ? Outcome::Undecided : Outcome::Lost;
  }
  return result;
}

// Looks one tap ahead and never backtracks, so Lost says nothing about whether a win exists. A
// board that MakeBoard refuses also counts as Lost here, where Solve answers Undecided.
StageSolver::Outcome StageSolver::Playout(const std::vector<int>& cellColors,
                                          const std::vector<int>& triples,
                                          SeededRandom& random) const {
  Board b;
  if (!MakeBoard(cellColors, triples, b) || b.wantedTotal < 0) return Outcome::Lost;
  std::vector<int> removed(static_cast<std::size_t>(b.colors), 0);
  std::uint64_t left = 0, open = initialOpen_;
  int deck = 0, wantedLeft = b.wantedTotal;
  while (wantedLeft > 0) {
    int best[64];
    // Real ranks run from 0 to 2, so starting at 3 makes the first playable coil set the standard.
    int n = 0, bestRank = 3;
    for (std::uint64_t avail = open & ~left; avail; avail &= avail - 1) {
      int i = std::countr_zero(avail);
      int inDeck = removed[static_cast<std::size_t>(b.color[static_cast<std::size_t>(i)])] % 3;
      if (inDeck < 2 && deck + 1 >= kDeckSlots) continue;
      int rank = 2 - inDeck;
      if (rank < bestRank) {
        bestRank = rank;
        n = 0;
      }
      if (rank == bestRank) best[n++] = i;
    }
    if (n == 0) return Outcome::Lost;
    int i = best[random.Range(0, n)];
    int c = b.color[static_cast<std::size_t>(i)];
    int& r = removed[static_cast<std::size_t>(c)];
    bool merge = r % 3 == 2;
    if (merge && (r + 1) / 3 <= b.wanted[static_cast<std::size_t>(c)]) --wantedLeft;
    ++r;
    // A merge adds one spool and removes three, a net change of -2.
    deck += merge ? -2 : 1;
    left |= std::uint64_t{1} << i;
    open |= opens_[static_cast<std::size_t>(i)];
  }
  return Outcome::Won;
}

}  // namespace loom
