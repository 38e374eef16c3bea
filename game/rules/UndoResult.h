#pragma once
// What Undo did: the spool that left the deck, the coil that winds back on its tile and the
// cells its departure had opened, now closed again.
#include "game/rules/BoardModel.h"

namespace loom {

struct UndoResult {
  bool done = false;        // false: no record ("Undo Not Available")
  bool staleRecord = false; // a record whose spool had left the deck: dropped, nothing moved
  int deckIndex = -1;       // the slot whose spool left; spools after it closed up by one
  int colour = -1;
  int cell = -1;            // the tile the coil winds back on; −1 when its board is gone
  BoardModel::Reversal reversal;
};

}  // namespace loom
