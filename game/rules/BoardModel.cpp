#include "game/rules/BoardModel.h"

#include <algorithm>

namespace loom {

using CellType = StageData::CellType;

// Where a flood's effects go: the live record (a departure), the caller's lists, or, for a
// probe, the journal that puts the board back afterwards.
struct BoardModel::Sink {
  Departure* out = nullptr;
  std::vector<int>* probe = nullptr;  // WouldOpen: the cells it would open; changes journalled
  bool record = false;                // a departure: opened cells go to the Undo log
};

BoardModel::BoardModel(const StageData& stage, const std::vector<int>& cellColours, bool unlockAtOnce)
    : unlockAtOnce_(unlockAtOnce) {
  const std::size_t cells = stage.Data.size();
  // A stage whose cells do not fill its grid is no board (the builder refuses it too).
  if (stage.Width <= 0 || stage.Height <= 0 ||
      cells != static_cast<std::size_t>(stage.Width) * static_cast<std::size_t>(stage.Height))
    return;
  width_ = stage.Width;
  height_ = stage.Height;
  state_.assign(cells, static_cast<std::uint8_t>(CellState::Empty));
  open_.assign(cells, 0);
  colour_.assign(cells, -1);
  recordStart_.assign(cells, -1);
  recordCount_.assign(cells, 0);
  for (std::size_t i = 0; i < cells; ++i) {
    const StageData::CellData& c = stage.Data[i];
    CellState s = CellState::Empty;
    switch (c.Type) {
      case CellType::Empty: s = CellState::Empty; break;
      case CellType::Coil: s = CellState::Coil; break;
      case CellType::Wall: s = CellState::Wall; break;
      case CellType::Tube: s = CellState::Tube; break;
      case CellType::CoilLocked: s = CellState::Locked; break;
    }
    state_[i] = static_cast<std::uint8_t>(s);
    if (s == CellState::Coil || s == CellState::Locked) {
      ++coils_;
      colour_[i] = i < cellColours.size() ? cellColours[i] : -1;
    }
    open_[i] = s == CellState::Coil && c.isActive;
  }
}

void BoardModel::Depart(int cell, Departure* out) {
  const auto i = static_cast<std::size_t>(cell);
  state_[i] = static_cast<std::uint8_t>(CellState::Vacated);
  open_[i] = 0;
  --coils_;
  recordStart_[i] = static_cast<int>(log_.size());
  recorded_.push_back(cell);
  Sink sink{out, nullptr, true};
  Flood(cell, cell % width_, cell / width_, Step::None, sink);
  recordCount_[i] = static_cast<int>(log_.size()) - recordStart_[i];
}

void BoardModel::Flood(int origin, int x, int y, Step from, Sink& sink) {
  // Every way but back the way the flood came.
  if (from != Step::Right) Visit(origin, x - 1, y, Step::Left, sink);
  if (from != Step::Left) Visit(origin, x + 1, y, Step::Right, sink);
  if (from != Step::Down) Visit(origin, x, y - 1, Step::Up, sink);
  if (from != Step::Up) Visit(origin, x, y + 1, Step::Down, sink);
}

void BoardModel::Visit(int origin, int x, int y, Step step, Sink& sink) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const int cell = x + y * width_;
  if (cell == origin) return;
  const auto i = static_cast<std::size_t>(cell);
  const auto state = static_cast<CellState>(state_[i]);
  if (state != CellState::Coil && state != CellState::Locked && state != CellState::Unlocking &&
      state != CellState::Empty)
    return;
  if (state == CellState::Coil && open_[i]) return;
  if (sink.probe) journal_.push_back({cell, state_[i], open_[i]});
  if (state == CellState::Empty) {
    state_[i] = static_cast<std::uint8_t>(CellState::Flooded);
    if (sink.out) sink.out->flooded.push_back(cell);
    Flood(origin, x, y, step, sink);
    return;
  }
  // A closed coil opens; a lock unlocks (reached again while unlocking, it is opened and
  // recorded again, as its tile still reads locked). Either stops the flood here.
  open_[i] = 1;
  if (state == CellState::Locked) {
    state_[i] = static_cast<std::uint8_t>(unlockAtOnce_ ? CellState::Coil : CellState::Unlocking);
    if (sink.out) sink.out->unlocked.push_back(cell);
  }
  if (sink.record) log_.push_back(cell);
  if (sink.out) sink.out->opened.push_back(cell);
  if (sink.probe) sink.probe->push_back(cell);
}

void BoardModel::WouldOpen(int cell, std::vector<int>& out) {
  if (!Inside(cell)) return;
  Sink sink{nullptr, &out, false};
  Flood(cell, cell % width_, cell / width_, Step::None, sink);
  for (auto it = journal_.rbegin(); it != journal_.rend(); ++it) {
    state_[static_cast<std::size_t>(it->cell)] = it->state;
    open_[static_cast<std::size_t>(it->cell)] = it->open;
  }
  journal_.clear();
}

void BoardModel::Return(int cell, Reversal* out) {
  const auto i = static_cast<std::size_t>(cell);
  state_[i] = static_cast<std::uint8_t>(CellState::Coil);
  open_[i] = 1;
  ++coils_;
  const int start = recordStart_[i];
  if (start >= 0) {
    const int end = start + recordCount_[i];
    for (int k = start; k < end; ++k) {
      const int c = log_[static_cast<std::size_t>(k)];
      open_[static_cast<std::size_t>(c)] = 0;
      if (out) out->closed.push_back(c);
    }
    // Undo takes back the newest departure, so its record is the log's top.
    if (end == static_cast<int>(log_.size())) log_.resize(static_cast<std::size_t>(start));
    recordStart_[i] = -1;
    recordCount_[i] = 0;
    auto it = std::find(recorded_.rbegin(), recorded_.rend(), cell);
    if (it != recorded_.rend()) recorded_.erase(std::next(it).base());
  }
  Unflood(cell, cell % width_, cell / width_, Step::None, out);
}

void BoardModel::Unflood(int origin, int x, int y, Step from, Reversal* out) {
  auto visit = [&](int nx, int ny, Step step) {
    if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) return;
    const int c = nx + ny * width_;
    if (c == origin || static_cast<CellState>(state_[static_cast<std::size_t>(c)]) != CellState::Flooded) return;
    state_[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(CellState::Empty);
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
    state_[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(CellState::Coil);
}

std::vector<BoardModel::ShuffleMove> BoardModel::Shuffle(const std::function<int(int, int)>& range) {
  std::vector<int> tiles;
  for (int c = 0; c < CellCount(); ++c)
    if (State(c) == CellState::Coil) tiles.push_back(c);
  const int n = static_cast<int>(tiles.size());
  std::vector<int> dest = tiles;  // coil k (from tiles[k]) lands on dest[k]
  for (int i = 0; i < n; ++i) {
    const int j = std::clamp(range(i, n), i, n - 1);
    std::swap(dest[static_cast<std::size_t>(i)], dest[static_cast<std::size_t>(j)]);
  }
  std::vector<int> before = colour_;
  std::vector<ShuffleMove> moves;
  moves.reserve(tiles.size());
  for (int k = 0; k < n; ++k) {
    const int from = tiles[static_cast<std::size_t>(k)], to = dest[static_cast<std::size_t>(k)];
    colour_[static_cast<std::size_t>(to)] = before[static_cast<std::size_t>(from)];
    moves.push_back({from, to});
  }
  return moves;
}

void BoardModel::ClearRecords() {
  for (int c : recorded_) {
    recordStart_[static_cast<std::size_t>(c)] = -1;
    recordCount_[static_cast<std::size_t>(c)] = 0;
  }
  recorded_.clear();
  log_.clear();
}

}  // namespace loom
