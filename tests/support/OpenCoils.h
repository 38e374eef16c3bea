#pragma once
// The coils a player could tap on a stage board, each with its colour id.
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
  for (int i = 0; board && i < board->childCount(); ++i)
    if (auto color = loom::TilesController::OpenCoilColour(board->child(i)))
      open.push_back({board->child(i)->Get<loom::TilesController>(), *color});
  return open;
}

}  // namespace loomtest
