#pragma once
// What a tap on a board cell did, for the scene to animate: which coil left, what its flood
// opened, unlocked and passed, and what its spool did in the deck.
#include <vector>

#include "game/rules/BoardModel.h"
#include "game/rules/DeckModel.h"

namespace loom {

struct TapResult {
  enum class Kind {
    Nothing,   // a free cell, a wall, a tube, a coil gone or a lock already unlocking
    CantMove,  // a closed coil or a locked coil: its shake, nothing changes
    NoRoom,    // an open coil, but the deck holds seven: it stays, nothing changes
    Left,      // an open coil left for the deck
  };
  Kind kind = Kind::Nothing;
  int cell = -1;
  int colour = -1;
  BoardModel::Departure departure;  // when Left
  DeckModel::Arrival arrival;       // when Left
  bool stageWon = false;            // the stage's last wanted merge happened
};

}  // namespace loom
