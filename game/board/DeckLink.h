#pragma once
// Where a leaving coil goes: the deck implements this and sets `instance`. With no deck wired
// the coil still leaves the board (counted and logged), so the board plays on its own.
#include "engine/core/Math.h"
#include "game/rules/DeckModel.h"

namespace engine { class Node; }

namespace loom {

class DeckLink {
 public:
  virtual ~DeckLink();
  // The deck takes a spool of colour `id` for `coil` and records the move for Undo.
  virtual void SetinToDeck(int id, engine::Node* coil, bool fromExtra, engine::Vec3 position) = 0;
  // A board tap's spool the rules have already placed (`arrival`): the deck shows it. A deck
  // that keeps no rules of its own takes it as an ordinary arrival.
  virtual void Arrived(int id, engine::Node* coil, const DeckModel::Arrival& arrival) {
    (void)arrival;
    SetinToDeck(id, coil, false, engine::Vec3{});
  }
  // The extra row's slot `index` sends its coil back into the deck.
  virtual void SetCoilBack(int index) = 0;

  static inline DeckLink* instance = nullptr;
};

}  // namespace loom
