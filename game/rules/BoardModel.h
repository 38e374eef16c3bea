#pragma once
// One stage board under the rules, without a scene: per cell its state, whether the coil on it
// is open (the tile's isActive), its colour, and what the cell's last departure opened (for
// Undo). A coil may leave while its cell is open; its departure runs the opening flood: from
// the vacated cell, neighbours in the order Left, Right, Up, Down and never back the way the
// flood came; a closed coil opens, a locked coil unlocks (both are recorded for Undo and stop
// the flood there), an empty cell turns Flooded and passes the flood on; anything else stops
// it. Cell (x, y) is index x + y × width.
//
// Plain arrays only: copying a board allocates nothing once the copy has its capacity, so a
// search can keep one board per depth; Reset reuses them for the next stage.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "game/leveldata/StageData.h"
#include "game/rules/CellState.h"

namespace loom {

class BoardModel {
 public:
  // What a departure changed, in the order the flood did it.
  struct Departure {
    std::vector<int> opened;    // cells whose coil opened (unlocked locks among them)
    std::vector<int> unlocked;  // of those, the locked coils
    std::vector<int> flooded;   // empty cells the flood passed
  };
  // What Undo's reversal of a departure changed.
  struct Reversal {
    std::vector<int> closed;     // the recorded cells, closed again, in record order
    std::vector<int> unflooded;  // flooded cells turned back to empty
  };
  // One coil of a shuffle: it flies from its tile to another (possibly the same).
  struct ShuffleMove {
    int from = -1;
    int to = -1;
  };

  BoardModel() = default;
  // The stage as the board builder lays it out; `cellColours` holds a colour per cell
  // (StageData::DrawColors), read for coil and locked-coil cells. A locked coil reached by the
  // flood unlocks over time (Unlocking until FinishUnlock) unless `unlockAtOnce`.
  BoardModel(const StageData& stage, const std::vector<int>& cellColours, bool unlockAtOnce = false) {
    Reset(stage, cellColours, unlockAtOnce);
  }
  // The same in place. A stage whose cells do not fill its grid gives a board of no cells
  // (the builder refuses such a stage too).
  void Reset(const StageData& stage, const std::vector<int>& cellColours, bool unlockAtOnce = false);
  // Whether locks the flood reaches from now on unlock at once.
  void SetUnlockAtOnce(bool atOnce) { unlockAtOnce_ = atOnce; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int CellCount() const { return static_cast<int>(cells_.size()); }
  bool Inside(int cell) const { return cell >= 0 && cell < CellCount(); }
  CellState State(int cell) const { return cells_[static_cast<std::size_t>(cell)].state; }
  // The tile's isActive: the coil (or unlocking lock) on it is open.
  bool IsOpen(int cell) const { return cells_[static_cast<std::size_t>(cell)].open; }
  // Colour id of the coil or lock on the cell; −1 for cells without one.
  int Colour(int cell) const { return cells_[static_cast<std::size_t>(cell)].colour; }
  // Coils and locked coils still on the board (GlobalValues::coilCount).
  int CoilsOnBoard() const { return coils_; }
  // An open coil a tap takes off the board.
  bool Tappable(int cell) const { return Inside(cell) && State(cell) == CellState::Coil && IsOpen(cell); }
  // A coil of any kind stands there: open or closed, locked or unlocking.
  bool HoldsCoil(int cell) const {
    if (!Inside(cell)) return false;
    const CellState s = State(cell);
    return s == CellState::Coil || s == CellState::Locked || s == CellState::Unlocking;
  }

  // The board part of a tap on a Tappable cell (any other cell: nothing): vacates it and
  // floods. `out`, if given, receives what changed.
  void Depart(int cell, Departure* out = nullptr);
  // A booster's pull: the coil on `cell` leaves whatever it is (closed, locked or unlocking)
  // and its departure floods as a tap's does. Nothing for a cell that holds no coil.
  void Pull(int cell, Departure* out = nullptr);
  // Undo of the departure from a vacated `cell`: the coil stands there open again, the cells
  // its departure opened close, and the flooded region connected to it turns empty.
  void Return(int cell, Reversal* out = nullptr);
  // An unlocking lock's animation ended: the cell holds an ordinary coil.
  void FinishUnlock(int cell);
  // The coils a departure from `cell` would open now, in flood order (the board is played and
  // put back as it was). Appends to `out`.
  void WouldOpen(int cell, std::vector<int>& out);
  // Per cell, how many coils must leave before the flood opens it: 0 for an open coil (an
  // unlocking lock too), 1 for a coil the departure of an open one opens (a neighbour, or a
  // coil on an empty region beside it), and so on; kFar for one no departure can reach; −1
  // for a cell holding no coil. Fills `out` (its capacity is kept).
  static constexpr int kFar = 1 << 20;
  void FrontDistances(std::vector<int>& out) const;
  // Fisher–Yates over the cells holding a coil, in cell order: for i from 0, j is
  // range(i, n) and coils i and j swap tiles. Colours move; states and open flags stay.
  std::vector<ShuffleMove> Shuffle(const std::function<int(int, int)>& range);
  // Forgets the colours a player cannot see (closed coils and locks: −1), for a look-ahead that
  // knows only what is on screen; a coil of unknown colour opened by its flood stays unknown.
  void HideClosedColours();
  // Drops every departure record (Undo can no longer reach them).
  void ClearRecords();

 private:
  enum class Step : std::uint8_t { None, Left, Right, Up, Down };
  struct Cell {
    CellState state = CellState::Empty;
    bool open = false;
    int colour = -1;
  };
  // A live departure record: the cells it opened are log_[start, start + count).
  struct Record {
    int cell;
    int start;
    int count;
  };
  // WouldOpen's note of what to put back; scratch, so copies of a board leave it behind.
  struct Journal {
    Journal() = default;
    Journal(const Journal&) {}
    Journal& operator=(const Journal&) { return *this; }
    std::vector<std::pair<int, Cell>> changes;
  };
  // Where a flood's effects go (a departure's record and result, or a probe's list); the
  // flood is compiled once per kind of sink.
  template <class Sink>
  void Flood(int origin, int x, int y, Step from, Sink& sink);
  template <class Sink>
  void Visit(int origin, int x, int y, Step step, Sink& sink);
  void Unflood(int origin, int x, int y, Step from, Reversal* out);
  void Leave(int cell, Departure* out);

  int width_ = 0;
  int height_ = 0;
  int coils_ = 0;
  bool unlockAtOnce_ = false;
  std::vector<Cell> cells_;
  std::vector<int> log_;
  std::vector<Record> records_;  // back = newest
  Journal journal_;
};

}  // namespace loom
