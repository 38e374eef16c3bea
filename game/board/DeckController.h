#pragma once
// What the deck needs from the level play controller: the level's thread colours, the weave a
// merge starts, and the fail flow when the extra row is full too. The controller implements
// this and the deck reaches it through `DeckGame::gameController`.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace engine { class Node; }

namespace loom {

class DeckController {
 public:
  virtual ~DeckController() = default;
  // The level's colour table (colour id -> thread colour).
  virtual const std::vector<engine::Color>& textureColor() const = 0;
  // The weave of one merge (forwards to loom::GeneratingColorGrid with itself as host).
  virtual engine::Routine GeneratingColorGrid(int colorindex, engine::Node* coil,
                                              std::function<void()> onComplete) = 0;
  // Deck and extra row both full: "Level Failed!" and the fail panel.
  virtual void ShowFailPanel() = 0;
};

}  // namespace loom
