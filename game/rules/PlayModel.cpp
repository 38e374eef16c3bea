#include "game/rules/PlayModel.h"

#include <algorithm>

namespace loom {

std::vector<int> PlayModel::TriplesOf(const StageData& stage, int colorCount) {
  std::vector<int> count(static_cast<std::size_t>(std::max(colorCount, 0)), 0);
  for (int id : stage.ColorList())
    if (id >= 0 && id < colorCount) ++count[static_cast<std::size_t>(id)];
  for (int& c : count) c /= 3;
  return count;
}

void PlayModel::StartLevel() {
  deck_.Clear();
  stage_ = -1;
}

void PlayModel::StartStage(const StageData& stage, const std::vector<int>& cellColours) {
  int colours = 0;
  for (int id : stage.ColorList()) colours = std::max(colours, id + 1);
  StartStage(stage, cellColours, TriplesOf(stage, colours));
}

void PlayModel::StartStage(const StageData& stage, const std::vector<int>& cellColours,
                           const std::vector<int>& triples) {
  board_.Reset(stage, cellColours, unlockAtOnce_);
  ++stage_;
  progress_.assign(triples.size(), Progress{});
  wantedLeft_ = 0;
  for (std::size_t c = 0; c < triples.size(); ++c) {
    progress_[c].wanted = std::max(triples[c], 0);
    wantedLeft_ += progress_[c].wanted;
  }
}

StageData::ColorDraw PlayModel::StartStage(const StageData& stage, bool disableRandom,
                                           const std::function<int(int, int)>& range) {
  StageData::ColorDraw draw = stage.DrawColors(disableRandom, range);
  StartStage(stage, draw.cell);
  return draw;
}

void PlayModel::Merged(int colour) {
  // A merge makes every earlier move final.
  board_.ClearRecords();
  if (colour < 0 || colour >= static_cast<int>(progress_.size())) return;
  Progress& p = progress_[static_cast<std::size_t>(colour)];
  if (++p.merged <= p.wanted) --wantedLeft_;
}

TapResult PlayModel::Tap(int cell) {
  TapResult r;
  TapInto(cell, &r);
  return r;
}

void PlayModel::Tap(int cell, TapResult& into) {
  into.kind = TapResult::Kind::Nothing;
  into.colour = -1;
  into.departure.opened.clear();
  into.departure.unlocked.clear();
  into.departure.flooded.clear();
  into.arrival = DeckModel::Arrival{};
  into.stageWon = false;
  TapInto(cell, &into);
}

bool PlayModel::Take(int cell) { return TapInto(cell, nullptr); }

bool PlayModel::TapInto(int cell, TapResult* out) {
  if (out) out->cell = cell;
  if (!board_.Inside(cell)) return false;
  const CellState state = board_.State(cell);
  if (state == CellState::Locked || (state == CellState::Coil && !board_.IsOpen(cell))) {
    if (out) out->kind = TapResult::Kind::CantMove;
    return false;
  }
  if (state != CellState::Coil) return false;
  if (!CanTake(cell)) {
    if (out) out->kind = TapResult::Kind::NoRoom;
    return false;
  }
  const int colour = board_.Colour(cell);
  // The coil hands its colour to the deck, then its tile floods (the game's order).
  DeckModel::Arrival arrival = deck_.Insert(colour, DeckModel::Record{-1, colour, cell, stage_});
  board_.Depart(cell, out ? &out->departure : nullptr);
  if (arrival.merged) Merged(colour);
  if (out) {
    out->kind = TapResult::Kind::Left;
    out->colour = colour;
    out->arrival = arrival;
    out->stageWon = arrival.merged && StageWon();
  }
  return true;
}

DeckModel::Arrival PlayModel::Arrive(int colour, const std::optional<DeckModel::Record>& record) {
  std::optional<DeckModel::Record> r = record;
  if (r) r->stage = stage_;
  DeckModel::Arrival a = deck_.Insert(colour, r);
  if (a.merged) Merged(colour);
  return a;
}

UndoResult PlayModel::Undo() {
  UndoResult r;
  std::optional<DeckModel::Record> rec = deck_.TakeBack();
  if (!rec) return r;
  r.done = true;
  r.colour = rec->colour;
  if (rec->index < 0) {
    r.staleRecord = true;
  } else {
    r.deckIndex = rec->index;
    // A coil of an earlier stage's board has nowhere to go back to.
    if (rec->stage == stage_ && board_.Inside(rec->cell) && board_.State(rec->cell) == CellState::Vacated) {
      board_.Return(rec->cell, &r.reversal);
      r.cell = rec->cell;
    }
  }
  if (deck_.Records().empty()) board_.ClearRecords();
  return r;
}

int PlayModel::BeginExtraSpace() {
  deck_.ClearRecords();
  board_.ClearRecords();
  return DeckModel::ExtraSpaceFor(deck_.Count());
}

std::vector<DeckModel::Park> PlayModel::ExtraSpace() {
  std::vector<DeckModel::Park> parked;
  const int space = BeginExtraSpace();
  if (deck_.ExtraRowFull()) return parked;
  for (int k = 0; k < space; ++k) {
    std::optional<DeckModel::Park> p = deck_.ParkLast();
    if (!p) break;
    parked.push_back(*p);
  }
  return parked;
}

PlayModel::Return PlayModel::ReturnFromExtra(int index) {
  Return r;
  if (index < 0 || index >= static_cast<int>(deck_.Extra().size())) return r;
  if (deck_.Full()) {
    r.kind = Return::Kind::NoRoom;
    return r;
  }
  r.kind = Return::Kind::Returned;
  r.colour = deck_.Unpark(index);
  r.arrival = deck_.Insert(r.colour, std::nullopt);
  if (r.arrival.merged) Merged(r.colour);
  r.stageWon = r.arrival.merged && StageWon();
  return r;
}

bool PlayModel::Usable(BoosterId id) const {
  switch (id) {
    case BoosterId::Undo: return !deck_.Records().empty();
    case BoosterId::ExtraSpace: return deck_.Count() > 0 && !deck_.ExtraRowFull();
    case BoosterId::Shuffle: return board_.CoilsOnBoard() > 0;
    case BoosterId::Magnet: return false;
  }
  return false;
}

}  // namespace loom
