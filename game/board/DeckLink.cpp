/*
 * Clears the shared deck pointer when the deck it names goes.
 */
#include "game/board/DeckLink.h"

namespace loom {

DeckLink::~DeckLink() {
  if (instance == this) instance = nullptr;
}

}  // namespace loom
