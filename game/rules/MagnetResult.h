#pragma once
// What Magnet chose and did, for the scene to animate: the colour, the coils it pulled (nearest
// the open front first) and, per coil, what its departure opened and what its spool did in the
// deck; the last one merges.
#include <vector>

#include "game/rules/BoardModel.h"
#include "game/rules/DeckModel.h"

namespace loom {

// The colour Magnet takes and the coils it would pull, before anything moves.
struct MagnetPick {
  int colour = -1;         // −1: no colour on the board completes a set
  std::vector<int> cells;  // the coils to pull, in pull order
  bool fits = false;       // the deck has a slot for every one of them
};

struct MagnetResult {
  enum class Kind {
    Nothing,  // no colour to pull
    NoRoom,   // the deck has no room for the pull: nothing moved ("no Space Avaliable")
    Pulled,   // the coils left for the deck and merged
  };
  struct Pull {
    int cell = -1;
    CellState was = CellState::Coil;  // Coil (open or closed), Locked or Unlocking
    bool wasOpen = false;
    BoardModel::Departure departure;
    DeckModel::Arrival arrival;
  };
  Kind kind = Kind::Nothing;
  int colour = -1;
  std::vector<Pull> pulls;
  bool stageWon = false;  // the merge was the stage's last wanted one
};

}  // namespace loom
