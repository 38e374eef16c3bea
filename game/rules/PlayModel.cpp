/*
 * Plays a stage by keeping a board, a deck and the merges still wanted per colour in step. A
 * tapped or pulled coil first puts its colour in the deck, then its cell floods the board, and a
 * merge goes through Merged, which counts it and ends undo for earlier moves. StartLevel empties
 * the deck, while StartStage replaces board and goals and leaves the deck as it is.
 */
#include "game/rules/PlayModel.h"

#include <algorithm>

namespace loom {

std::vector<int> PlayModel::TriplesOf(const StageData& stage, int colorCount) {
  std::vector<int> count(static_cast<std::size_t>(std::max(colorCount, 0)), 0);
  for (int id : stage.ColorList())
    if (id >= 0 && id < colorCount) ++count[static_cast<std::size_t>(id)];
  // Whole triples only: seven coils of a colour give two wanted merges.
  for (int& c : count) c /= 3;
  return count;
}

void PlayModel::StartLevel() {
  deck_.Clear();
  stage_ = -1;
}

void PlayModel::StartStage(const StageData& stage, const std::vector<int>& cellColours) {
  int colours = 0;
  // Sized by the highest id, so ids 0 and 2 give three entries, the middle one wanting nothing.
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
    // A negative count is taken as zero, which keeps wantedLeft_ the exact sum of the wanted
    // merges.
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
  // A colour the stage has no goal entry for still ends undo above, but counts towards nothing.
  if (colour < 0 || colour >= static_cast<int>(progress_.size())) return;
  Progress& p = progress_[static_cast<std::size_t>(colour)];
  // Merges beyond the goal leave the total alone: with two wanted, the first two lower wantedLeft_
  // and a third does not.
  if (++p.merged <= p.wanted) --wantedLeft_;
}

int PlayModel::MergesWantedOf(int colour) const {
  if (colour < 0 || colour >= ColourCount()) return 0;
  const Progress& p = progress_[static_cast<std::size_t>(colour)];
  return std::max(p.wanted - p.merged, 0);
}

TapResult PlayModel::Tap(int cell) {
  TapResult r;
  TapInto(cell, &r);
  return r;
}

// Clears the caller's result in place, so its lists keep their capacity from tap to tap. The cell
// is not reset here because TapInto writes it first.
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

// Shared by the Tap forms and Take; a null `out` plays the same move without reporting it. True
// means the coil left; every false return comes before deck or board is touched.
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
  // Has to follow Depart, so that clearing the board's records takes in this departure too.
  if (arrival.merged) Merged(colour);
  if (out) {
    out->kind = TapResult::Kind::Left;
    out->colour = colour;
    out->arrival = arrival;
    out->stageWon = arrival.merged && StageWon();
  }
  return true;
}

// Brings in a spool without touching a board cell. A given record is restamped with the current
// stage, whatever stage it carried, since Undo compares that number.
DeckModel::Arrival PlayModel::Arrive(int colour, const std::optional<DeckModel::Record>& record) {
  std::optional<DeckModel::Record> r = record;
  if (r) r->stage = stage_;
  DeckModel::Arrival a = deck_.Insert(colour, r);
  if (a.merged) Merged(colour);
  return a;
}

UndoResult PlayModel::Undo() {
  UndoResult r;
  // The deck goes first because its record names the cell to restore.
  std::optional<DeckModel::Record> rec = deck_.TakeBack();
  if (!rec) return r;
  r.done = true;
  r.colour = rec->colour;
  // The spool is no longer at its recorded slot: the record is used up and the undo counts as
  // done, but the board stays as it is.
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
  // With no deck record left, nothing can lead Undo to the board's remaining departures.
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
  // Stops early when the deck or the row runs out: six spools ask for three, but a row already
  // holding five takes two.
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
  // Checked before Unpark, since a refused Insert would lose a spool already out of the row. Even
  // a spool that would complete a triple is turned away here.
  if (deck_.Full()) {
    r.kind = Return::Kind::NoRoom;
    return r;
  }
  r.kind = Return::Kind::Returned;
  r.colour = deck_.Unpark(index);
  // Carries no record, so Undo cannot take this spool back out; records of spools behind it still
  // shift.
  r.arrival = deck_.Insert(r.colour, std::nullopt);
  if (r.arrival.merged) Merged(r.colour);
  r.stageWon = r.arrival.merged && StageWon();
  return r;
}

// Chooses the colour whose set is easiest to finish and changes nothing. Coils are grouped by
// colour, each colour that can reach three gets a key, and the best key's nearest coils are
// picked.
MagnetPick PlayModel::PickMagnet() const {
  MagnetPick pick;
  std::vector<int> distance;
  board_.FrontDistances(distance);
  // Per colour: its coils on the board, nearest the front first.
  std::vector<std::vector<int>> coils;
  for (int c = 0; c < board_.CellCount(); ++c) {
    const int colour = board_.Colour(c);
    // Colours hidden as −1 are skipped here, which also keeps the index below valid.
    if (!board_.HoldsCoil(c) || colour < 0) continue;
    if (colour >= static_cast<int>(coils.size())) coils.resize(static_cast<std::size_t>(colour) + 1);
    coils[static_cast<std::size_t>(colour)].push_back(c);
  }
  struct Key {
    int colour = -1, held = 0, open = 0, depth = 0, order = 0;
  };
  auto better = [](const Key& a, const Key& b) {
    // More spools in the deck wins first. Open coils count only between colours with none there,
    // then the smaller total distance, then the order.
    if (a.held != b.held) return a.held > b.held;
    if (a.held == 0 && a.open != b.open) return a.open > b.open;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  };
  const std::vector<int>& slots = deck_.Slots();
  Key best;
  for (std::size_t colour = 0; colour < coils.size(); ++colour) {
    std::vector<int>& cells = coils[colour];
    Key k;
    k.colour = static_cast<int>(colour);
    k.held = deck_.CountOf(k.colour);
    const int need = 3 - k.held;
    if (need < 1 || static_cast<int>(cells.size()) < need) continue;
    // Stable, so coils at equal distance stay in cell order and the pick is repeatable.
    std::stable_sort(cells.begin(), cells.end(), [&distance](int a, int b) {
      return distance[static_cast<std::size_t>(a)] < distance[static_cast<std::size_t>(b)];
    });
    for (int c : cells) k.open += distance[static_cast<std::size_t>(c)] == 0;
    // Sums just the coils to be pulled: needing two at distances 0, 2 and 5 gives 2. Three
    // unreachable coils add up to 3 × kFar, which still fits an int.
    for (int i = 0; i < need; ++i) k.depth += distance[static_cast<std::size_t>(cells[static_cast<std::size_t>(i)])];
    // Held colours rank by their first deck slot, the others by colour id; the two kinds never
    // meet in this tie-break because held differs.
    k.order = k.held > 0 ? static_cast<int>(std::find(slots.begin(), slots.end(), k.colour) - slots.begin()) : k.colour;
    if (best.colour < 0 || better(k, best)) best = k;
  }
  if (best.colour < 0) return pick;
  const std::vector<int>& cells = coils[static_cast<std::size_t>(best.colour)];
  pick.colour = best.colour;
  pick.cells.assign(cells.begin(), cells.begin() + (3 - best.held));
  // Every spool but the last stands in the deck before the last one merges them.
  pick.fits = deck_.Count() + static_cast<int>(pick.cells.size()) <= DeckModel::kSlots;
  return pick;
}

// Pulls the picked coils one by one, or leaves everything in place when they do not fit. The pick
// stays valid throughout, as floods open coils but do not move them.
MagnetResult PlayModel::Magnet() {
  MagnetResult r;
  const MagnetPick pick = PickMagnet();
  if (pick.colour < 0) return r;
  r.colour = pick.colour;
  if (!pick.fits) {
    r.kind = MagnetResult::Kind::NoRoom;
    return r;
  }
  r.kind = MagnetResult::Kind::Pulled;
  for (int cell : pick.cells) {
    MagnetResult::Pull& p = r.pulls.emplace_back();
    p.cell = cell;
    p.was = board_.State(cell);
    p.wasOpen = board_.IsOpen(cell);
    // As a tap: the spool joins the deck, then the tile floods. No record: the set merges.
    p.arrival = deck_.Insert(pick.colour, std::nullopt);
    board_.Pull(cell, &p.departure);
    // Held spools plus pulls make exactly three, so this happens on the last pull.
    if (p.arrival.merged) Merged(pick.colour);
  }
  r.stageWon = StageWon() && !r.pulls.empty() && r.pulls.back().arrival.merged;
  return r;
}

bool PlayModel::Usable(BoosterId id) const {
  switch (id) {
    case BoosterId::Undo: return !deck_.Records().empty();
    case BoosterId::ExtraSpace: return deck_.Count() > 0 && !deck_.ExtraRowFull();
    case BoosterId::Shuffle: return board_.CoilsOnBoard() > 0;
    // True even when the deck lacks room; Magnet itself then answers NoRoom.
    case BoosterId::Magnet: return PickMagnet().colour >= 0;
  }
  return false;
}

}  // namespace loom
