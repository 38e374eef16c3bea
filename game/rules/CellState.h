#pragma once
// What stands on one cell of a stage board, as the rules see it. The scene keeps the same
// states as its cells' tags; CellTag gives the tag for each.
#include <cstdint>

namespace loom {

enum class CellState : std::uint8_t {
  Empty,      // an empty cell of the design no flood has passed
  Flooded,    // an empty cell a flood has passed ("isCheck"); later floods stop here
  Coil,       // a coil on the board, open or closed
  Vacated,    // its coil left for the deck ("CoilMove"); stops the flood
  Locked,     // a locked coil no flood has reached
  Unlocking,  // a locked coil the flood reached: open, but not tappable until FinishUnlock
  Wall,
  Tube,
};

// The scene's tag of a cell in `state` (an unlocking lock is still tagged "CoilLocked").
constexpr const char* CellTag(CellState state) {
  switch (state) {
    case CellState::Empty: return "Empty";
    case CellState::Flooded: return "isCheck";
    case CellState::Coil: return "Coil";
    case CellState::Vacated: return "CoilMove";
    case CellState::Locked:
    case CellState::Unlocking: return "CoilLocked";
    case CellState::Wall: return "Wall";
    case CellState::Tube: return "Tube";
  }
  return "Empty";
}

}  // namespace loom
