#pragma once
// The gameplay scene's fixed pool of thread ropes. A rope is free while its object is hidden;
// the caller that takes one shows it, and the rope hides itself after its last move. The pool
// never grows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace loom {

class Rope;

class RopeController : public engine::Component {
 public:
  // Deck flights (7 deck and 7 extra-row spools, hint ghosts) and merges overlapping; a rope is
  // in use for 0.75 s per flight, so 24 covers every burst of taps a player can make.
  static constexpr int kDefaultPoolSize = 24;

  static inline RopeController* instance = nullptr;

  std::vector<engine::Ref<Rope>> ropePool;  // scene content, initially hidden

  // A "RopeController" node under `parent` with `poolSize` hidden ropes as its children.
  static RopeController* Create(engine::Node* parent, int poolSize = kDefaultPoolSize);

  // The first rope of the pool, in pool order, whose object is not shown; null when all are in
  // use (the caller goes on without a thread).
  Rope* GetAvailableRope() const;

 protected:
  void Created() override;
  void Destroyed() override;
};

}  // namespace loom
