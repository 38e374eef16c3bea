/*
 * Keeps a stage as a row-major grid of cells and works out what opens when a coil leaves. Flood
 * and Visit call each other to spread through the empty cells joined to the vacated one, opening
 * the closed and locked coils at the edge. Leave logs what each departure opened so that Return
 * can close it again, while WouldOpen runs the same flood and then restores the cells it changed.
 */
#include "game/rules/BoardModel.h"

#include <algorithm>

namespace loom {

using CellType = StageData::CellType;

namespace {

// A departure: opened cells go to the Undo log and, if asked, to the caller's lists.
struct DepartSink {
  static constexpr bool kProbe = false;
  BoardModel::Departure* out;
  std::vector<int>* probe = nullptr;
};
// A probe (WouldOpen): the cells it would open; every change is journalled and put back.
struct ProbeSink {
  static constexpr bool kProbe = true;
  BoardModel::Departure* out = nullptr;
  std::vector<int>* probe;
};

}  // namespace

void BoardModel::Reset(const StageData& stage, const std::vector<int>& cellColours, bool unlockAtOnce) {
  unlockAtOnce_ = unlockAtOnce;
  width_ = height_ = coils_ = 0;
  cells_.clear();
  log_.clear();
  records_.clear();
  const std::size_t cells = stage.Data.size();
  // A stage whose cells do not fill its grid leaves an empty board, with no size, cells or coils.
  if (stage.Width <= 0 || stage.Height <= 0 ||
      cells != static_cast<std::size_t>(stage.Width) * static_cast<std::size_t>(stage.Height))
    return;
  width_ = stage.Width;
  height_ = stage.Height;
  cells_.resize(cells);
  for (std::size_t i = 0; i < cells; ++i) {
    const StageData::CellData& c = stage.Data[i];
    Cell& cell = cells_[i];
    switch (c.Type) {
      case CellType::Empty: cell.state = CellState::Empty; break;
      case CellType::Coil: cell.state = CellState::Coil; break;
      case CellType::Wall: cell.state = CellState::Wall; break;
      case CellType::Tube: cell.state = CellState::Tube; break;
      case CellType::CoilLocked: cell.state = CellState::Locked; break;
    }
    // A locked coil starts closed whatever its isActive says; a flood has to reach it first.
    cell.open = cell.state == CellState::Coil && c.isActive;
    cell.colour = -1;
    if (cell.state == CellState::Coil || cell.state == CellState::Locked) {
      ++coils_;
      if (i < cellColours.size()) cell.colour = cellColours[i];
    }
  }
}

void BoardModel::Depart(int cell, Departure* out) {
  if (Tappable(cell)) Leave(cell, out);
}

void BoardModel::Pull(int cell, Departure* out) {
  if (HoldsCoil(cell)) Leave(cell, out);
}

void BoardModel::Leave(int cell, Departure* out) {
  Cell& c = cells_[static_cast<std::size_t>(cell)];
  c.state = CellState::Vacated;
  c.open = false;
  --coils_;
  // The record names a slice of the log: with 5 entries before the flood and 3 cells opened by it,
  // start is 5 and count is 3.
  const int start = static_cast<int>(log_.size());
  DepartSink sink{out};
  Flood(cell, cell % width_, cell / width_, Step::None, sink);
  records_.push_back({cell, start, static_cast<int>(log_.size()) - start});
}

// The step names the move that led here, so arriving by Right skips x - 1; the origin starts with
// None and tries all four sides.
template <class Sink>
void BoardModel::Flood(int origin, int x, int y, Step from, Sink& sink) {
  // Every way but back the way the flood came.
  if (from != Step::Right) Visit(origin, x - 1, y, Step::Left, sink);
  if (from != Step::Left) Visit(origin, x + 1, y, Step::Right, sink);
  if (from != Step::Down) Visit(origin, x, y - 1, Step::Up, sink);
  if (from != Step::Up) Visit(origin, x, y + 1, Step::Down, sink);
}

template <class Sink>
void BoardModel::Visit(int origin, int x, int y, Step step, Sink& sink) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const int cell = x + y * width_;
  // In a probe the origin still holds its coil, and a flood curling back to a closed one would
  // otherwise list it as opened by itself.
  if (cell == origin) return;
  Cell& c = cells_[static_cast<std::size_t>(cell)];
  switch (c.state) {
    case CellState::Empty:
      if constexpr (Sink::kProbe) journal_.changes.emplace_back(cell, c);
      // Marked before the flood goes on, which ends the recursion where empty cells form a loop.
      // The mark stays after a real departure, so later floods stop here.
      c.state = CellState::Flooded;
      if (sink.out) sink.out->flooded.push_back(cell);
      Flood(origin, x, y, step, sink);
      return;
    case CellState::Coil:
      // An open coil stays out of the log; otherwise undoing this departure would close a coil
      // that an earlier one opened.
      if (c.open) return;
      break;
    case CellState::Locked:
    case CellState::Unlocking:
      break;
    default:
      return;
  }
  // A closed coil opens; a lock unlocks (reached again while unlocking, it is opened and
  // recorded again, as its tile still reads locked). Either stops the flood here.
  if constexpr (Sink::kProbe) journal_.changes.emplace_back(cell, c);
  if (c.state == CellState::Locked) {
    c.state = unlockAtOnce_ ? CellState::Coil : CellState::Unlocking;
    if (sink.out) sink.out->unlocked.push_back(cell);
  }
  c.open = true;
  if constexpr (Sink::kProbe) {
    sink.probe->push_back(cell);
  } else {
    log_.push_back(cell);
    if (sink.out) sink.out->opened.push_back(cell);
  }
}

// Appends to `out` without clearing it. Unless locks open at once, a lock touched from two sides
// is listed twice.
void BoardModel::WouldOpen(int cell, std::vector<int>& out) {
  if (!Inside(cell)) return;
  ProbeSink sink{nullptr, &out};
  Flood(cell, cell % width_, cell / width_, Step::None, sink);
  auto& changes = journal_.changes;
  // Newest first: a lock touched twice is journalled as Locked and then as Unlocking, and only
  // going backwards ends on Locked.
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) cells_[static_cast<std::size_t>(it->first)] = it->second;
  changes.clear();
}

void BoardModel::Return(int cell, Reversal* out) {
  if (!Inside(cell) || State(cell) != CellState::Vacated) return;
  Cell& c = cells_[static_cast<std::size_t>(cell)];
  c.state = CellState::Coil;
  c.open = true;
  ++coils_;
  // Undo takes back the newest departure, so its record is on top.
  auto it = std::find_if(records_.rbegin(), records_.rend(), [cell](const Record& r) { return r.cell == cell; });
  if (it != records_.rend()) {
    // A copy, since the log is still trimmed by its range after the record is erased.
    const Record r = *it;
    for (int k = r.start; k < r.start + r.count; ++k) {
      const int opened = log_[static_cast<std::size_t>(k)];
      // Only the open flag goes back: a lock this departure opened stays Coil or Unlocking, which
      // is how an unlocking cell can be closed and reached again.
      cells_[static_cast<std::size_t>(opened)].open = false;
      if (out) out->closed.push_back(opened);
    }
    // A reverse iterator's base is one element further on, so the base of the next one is the
    // record itself.
    records_.erase(std::next(it).base());
    // Trimmed only when the slice ends the log, because other records hold positions in it: a
    // slice at 5 of length 3 in a log of 8 cuts it back to 5.
    if (r.start + r.count == static_cast<int>(log_.size())) log_.resize(static_cast<std::size_t>(r.start));
  }
  Unflood(cell, cell % width_, cell / width_, Step::None, out);
}

void BoardModel::Unflood(int origin, int x, int y, Step from, Reversal* out) {
  auto visit = [&](int nx, int ny, Step step) {
    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) return;
    const int c = nx + ny * width_;
    if (c == origin || cells_[static_cast<std::size_t>(c)].state != CellState::Flooded) return;
    // Emptied before going on, so a loop of flooded cells ends. Which departure flooded a cell is
    // not checked: all flooded cells joined to the returned coil are emptied.
    cells_[static_cast<std::size_t>(c)].state = CellState::Empty;
    if (out) out->unflooded.push_back(c);
    Unflood(origin, nx, ny, step, out);
  };
  if (from != Step::Right) visit(x - 1, y, Step::Left);
  if (from != Step::Left) visit(x + 1, y, Step::Right);
  if (from != Step::Down) visit(x, y - 1, Step::Up);
  if (from != Step::Up) visit(x, y + 1, Step::Down);
}

void BoardModel::FinishUnlock(int cell) {
  if (Inside(cell) && State(cell) == CellState::Unlocking)
    cells_[static_cast<std::size_t>(cell)].state = CellState::Coil;
}

// Only colours move; open flags stay with their cells, and locked or unlocking coils sit out. With
// coils at cells 2, 5 and 7 and draws 2, 1, 2, cells 2 and 7 trade colours and 5 keeps its own.
std::vector<BoardModel::ShuffleMove> BoardModel::Shuffle(const std::function<int(int, int)>& range) {
  std::vector<ShuffleMove> moves;
  for (int c = 0; c < CellCount(); ++c)
    if (State(c) == CellState::Coil) moves.push_back({c, c});
  const int n = static_cast<int>(moves.size());
  // Coil i swaps tiles with coil j: the tiles the two hold now, not where they started.
  for (int i = 0; i < n; ++i) {
    // The clamp keeps the partner among coils i to n - 1 whatever `range` returns, so the indexing
    // stays in bounds.
    const int j = std::clamp(range(i, n), i, n - 1);
    std::swap(moves[static_cast<std::size_t>(i)].to, moves[static_cast<std::size_t>(j)].to);
  }
  // All colours are read before the first is written, or a swap would overwrite one still to be
  // moved.
  std::vector<int> before(moves.size());
  for (int k = 0; k < n; ++k) before[static_cast<std::size_t>(k)] = Colour(moves[static_cast<std::size_t>(k)].from);
  for (int k = 0; k < n; ++k)
    cells_[static_cast<std::size_t>(moves[static_cast<std::size_t>(k)].to)].colour = before[static_cast<std::size_t>(k)];
  return moves;
}

// Gives -1 for cells without a coil, 0 for open coils and kFar for coils no chain of departures
// reaches. In a row of open coil, closed coil, empty cell, closed coil, the coils get 0, 1 and 2.
void BoardModel::FrontDistances(std::vector<int>& out) const {
  const int n = CellCount();
  out.assign(static_cast<std::size_t>(n), -1);
  std::vector<int> queue;
  for (int c = 0; c < n; ++c) {
    if (!HoldsCoil(c)) continue;
    out[static_cast<std::size_t>(c)] = IsOpen(c) ? 0 : kFar;
    if (IsOpen(c)) queue.push_back(c);
  }
  // Breadth first from the open coils: a coil's departure opens its neighbours and the coils
  // around any empty region beside it (flooded cells no longer pass a flood on).
  std::vector<bool> regionSeen(static_cast<std::size_t>(n), false);
  std::vector<int> region;
  auto reach = [&](int cell, int d) {
    // The queue runs in order of distance, so the first value a coil gets is its smallest.
    if (out[static_cast<std::size_t>(cell)] != kFar) return;
    out[static_cast<std::size_t>(cell)] = d;
    queue.push_back(cell);
  };
  auto neighbours = [this](int cell, auto&& visit) {
    const int x = cell % width_, y = cell / width_;
    if (x > 0) visit(cell - 1);
    if (x + 1 < width_) visit(cell + 1);
    if (y > 0) visit(cell - width_);
    if (y + 1 < height_) visit(cell + width_);
  };
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int from = queue[head];
    const int d = out[static_cast<std::size_t>(from)] + 1;
    neighbours(from, [&](int next) {
      if (HoldsCoil(next)) {
        reach(next, d);
        return;
      }
      // One search per empty region is enough: the first coil to touch it is among the nearest, so
      // a later one could not lower any distance.
      if (State(next) != CellState::Empty || regionSeen[static_cast<std::size_t>(next)]) return;
      region.assign(1, next);
      regionSeen[static_cast<std::size_t>(next)] = true;
      // Walked by index because the region grows inside the loop, which may move its storage.
      for (std::size_t k = 0; k < region.size(); ++k)
        neighbours(region[k], [&](int m) {
          if (HoldsCoil(m)) {
            reach(m, d);
          } else if (State(m) == CellState::Empty && !regionSeen[static_cast<std::size_t>(m)]) {
            regionSeen[static_cast<std::size_t>(m)] = true;
            region.push_back(m);
          }
        });
    });
  }
}

// The colours are overwritten, not masked: a coil that opens later still reads -1.
void BoardModel::HideClosedColours() {
  for (Cell& c : cells_)
    if ((c.state == CellState::Coil || c.state == CellState::Locked || c.state == CellState::Unlocking) && !c.open)
      c.colour = -1;
}

// Both go together, as records point into the log. The cells stay as they are, but a coil returned
// afterwards closes nothing.
void BoardModel::ClearRecords() {
  records_.clear();
  log_.clear();
}

}  // namespace loom
