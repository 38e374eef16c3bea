#pragma once
// The deck under the rules: seven slots of colour ids in slot order, the extra row (at most
// seven parked colours) and the Undo records. A spool joins the end of its colour's block, or
// takes the next free slot; the third of a colour merges at once (the three leave, the rest
// close up); seven without a merge stop play. Records hold the deck index each board arrival
// landed on and follow their entry when an insertion or an Undo moves it. Lives for a level:
// stages change, the deck stays.
#include <optional>
#include <utility>
#include <vector>

namespace loom {

class DeckModel {
 public:
  static constexpr int kSlots = 7;
  static constexpr int kExtraSlots = 7;

  // What one arrival did.
  struct Arrival {
    bool refused = false;  // the deck already held seven: nothing happened
    int index = -1;        // the slot the spool landed on
    bool inserted = false;  // it joined a block before the end: spools index + 1 .. moved on one
    bool merged = false;    // it completed a triple:
    int mergeFirst = -1;    //   the three stood on mergeFirst .. mergeFirst + 2; later spools close up
    int count = 0;          // spools in the deck afterwards
    bool full = false;      // seven and no merge: play stops (out of space, or failed below)
    bool extraRowFull = false;  // full with the extra row full too: the level fails
  };
  // A record: where a board arrival landed, which cell its coil left and on which stage.
  struct Record {
    int index = -1;
    int colour = -1;
    int cell = -1;
    int stage = 0;
  };
  // One spool parked by Extra space.
  struct Park {
    int colour = -1;
    int deckIndex = -1;  // the deck slot it left (the last)
    int extraSlot = -1;  // the extra slot it took
  };

  const std::vector<int>& Slots() const { return slots_; }
  const std::vector<int>& Extra() const { return extra_; }
  const std::vector<Record>& Records() const { return records_; }
  int Count() const { return static_cast<int>(slots_.size()); }
  int CountOf(int colour) const;
  bool Full() const { return Count() >= kSlots; }
  // The arrival of `colour` would leave seven spools without a merge.
  bool WouldFill(int colour) const { return CountOf(colour) < 2 && Count() + 1 >= kSlots; }

  // A spool arrives; `record` (a board arrival) is kept for Undo unless the arrival merges.
  Arrival Insert(int colour, const std::optional<Record>& record);
  // Undo's deck half: takes the newest record and its spool out. Nothing when there is no
  // record; a record whose entry is gone (parked meanwhile) is dropped with nothing returned.
  std::optional<Record> TakeBack();
  void ClearRecords() { records_.clear(); }
  void Clear() {
    slots_.clear();
    extra_.clear();
    records_.clear();
  }

  // How many spools Extra space parks for a deck of `count` (a full deck parks one).
  static int ExtraSpaceFor(int count);
  bool ExtraRowFull() const { return static_cast<int>(extra_.size()) >= kExtraSlots; }
  // Parks the deck's last spool in the next extra slot; nothing with an empty deck or a full row.
  std::optional<Park> ParkLast();
  // Takes parked spool `index` out of the extra row and gives its colour (the caller inserts
  // it); −1 for an index outside the row.
  int Unpark(int index);
  void SetExtra(std::vector<int> colours) { extra_ = std::move(colours); }

 private:
  std::vector<int> slots_;
  std::vector<int> extra_;
  std::vector<Record> records_;  // back = newest
};

}  // namespace loom
