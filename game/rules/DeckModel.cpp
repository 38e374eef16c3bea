/*
 * Keeps each colour's spools side by side in the deck, merges the third one and moves parked
 * spools to and from the extra row. Insert and TakeBack renumber the undo records whenever a slot
 * opens or closes, and a merge drops them all.
 */
#include "game/rules/DeckModel.h"

#include <algorithm>

namespace loom {

int DeckModel::CountOf(int colour) const {
  return static_cast<int>(std::count(slots_.begin(), slots_.end(), colour));
}

DeckModel::Arrival DeckModel::Insert(int colour, const std::optional<Record>& record) {
  Arrival a;
  if (Count() > kSlots - 1) {
    a.refused = true;
    a.count = Count();
    return a;
  }
  const int n = Count();
  int last = -1;
  for (int i = 0; i < n; ++i)
    if (slots_[static_cast<std::size_t>(i)] == colour) last = i;
  a.index = n;
  // A block already at the end needs no gap, so its spool is appended. With slots 4 7, a new 4
  // goes to index 1 and the 7 moves to 2.
  if (last >= 0 && last != n - 1) {
    a.index = last + 1;
    a.inserted = true;
    slots_.insert(slots_.begin() + a.index, colour);
  } else {
    slots_.push_back(colour);
  }
  // Runs before the new record is added, which would otherwise be shifted off its own slot.
  for (Record& r : records_)
    if (r.index >= a.index) ++r.index;
  if (record) {
    Record r = *record;
    r.index = a.index;
    r.colour = colour;
    records_.push_back(r);
  }
  if (CountOf(colour) == 3) {
    // A colour's spools stand together, so the three are the block ending at its last index.
    records_.clear();
    int L = -1;
    for (int i = 0; i < Count(); ++i)
      if (slots_[static_cast<std::size_t>(i)] == colour) L = i;
    // The end is exclusive: slots 4 4 4 7 give L = 2, so indexes 0 to 2 go.
    slots_.erase(slots_.begin() + (L - 2), slots_.begin() + (L + 1));
    a.merged = true;
    a.mergeFirst = L - 2;
  } else if (Count() == kSlots) {
    a.full = true;
    a.extraRowFull = static_cast<int>(extra_.size()) > kExtraSlots - 1;
  }
  a.count = Count();
  return a;
}

std::optional<DeckModel::Record> DeckModel::TakeBack() {
  if (records_.empty()) return std::nullopt;
  Record r = records_.back();
  records_.pop_back();
  // An index past the deck comes back as −1, which the caller can tell from having no record.
  if (r.index < 0 || r.index >= Count()) {
    r.index = -1;
    return r;
  }
  for (Record& other : records_)
    if (other.index > r.index) --other.index;
  slots_.erase(slots_.begin() + r.index);
  return r;
}

int DeckModel::ExtraSpaceFor(int count) {
  switch (count) {
    case 3: return 1;
    case 4:
    case 5: return 2;
    case 6: return 3;
    default: return 1;
  }
}

std::optional<DeckModel::Park> DeckModel::ParkLast() {
  if (slots_.empty() || ExtraRowFull()) return std::nullopt;
  Park p;
  p.deckIndex = Count() - 1;
  p.colour = slots_.back();
  p.extraSlot = static_cast<int>(extra_.size());
  slots_.pop_back();
  extra_.push_back(p.colour);
  return p;
}

int DeckModel::Unpark(int index) {
  if (index < 0 || index >= static_cast<int>(extra_.size())) return -1;
  const int colour = extra_[static_cast<std::size_t>(index)];
  extra_.erase(extra_.begin() + index);
  return colour;
}

}  // namespace loom
