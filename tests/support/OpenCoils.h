#pragma once
// The coils a player could tap on a stage board, each with its colour id.
#include <cstdlib>
#include <vector>

#include "engine/core/Node.h"
#include "game/board/TilesController.h"

namespace loomtest {

struct OpenCoil {
  loom::TilesController* coil;
  int color;
};

inline std::vector<OpenCoil> OpenCoils(engine::Node* board) {
  std::vector<OpenCoil> open;
  for (int i = 0; board && i < board->childCount(); ++i) {
    engine::Node* tile = board->child(i);
    auto* t = tile->Get<loom::TilesController>();
    if (!t || tile->tag() != "Coil" || !t->isActive || tile->childCount() < 2) continue;
    open.push_back({t, std::atoi(tile->child(1)->name().c_str())});
  }
  return open;
}

}  // namespace loomtest
