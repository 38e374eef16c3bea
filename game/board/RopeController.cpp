/*
 * Builds a fixed set of hidden ropes under one node and hands out the first hidden one. Handing
 * out marks nothing, so a caller must show its rope before asking again, or it gets the same one.
 */
#include "game/board/RopeController.h"

#include <string>

#include "engine/core/Node.h"
#include "game/board/Rope.h"

namespace loom {

RopeController* RopeController::Create(engine::Node* parent, int poolSize) {
  engine::Node* node = engine::Node::Create("RopeController", parent);
  auto* controller = node->Add<RopeController>();
  for (int i = 0; i < poolSize; ++i)
    controller->ropePool.emplace_back(Rope::Create(node, "Rope " + std::to_string(i)));
  return controller;
}

void RopeController::Created() { instance = this; }

void RopeController::Destroyed() {
  if (instance == this) instance = nullptr;
}

Rope* RopeController::GetAvailableRope() const {
  for (const auto& rope : ropePool)
    if (rope && !rope->node()->shown()) return rope.get();
  return nullptr;
}

}  // namespace loom
