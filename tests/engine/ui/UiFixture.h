#pragma once
// One full-screen canvas on the 1080 × 1920 screen of a fresh world (tests/support/Isolation.h).
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/BoxTransform.h"

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    canvasNode = engine::Node::CreateWith<engine::BoxTransform>("Canvas");
    canvas = canvasNode->Add<engine::Canvas>();
  }
  // A UI node under `parent` (the canvas by default) placed with anchors at `anchor`.
  engine::Node* Ui(const char* name, engine::Node* parent = nullptr) {
    return engine::Node::CreateWith<engine::BoxTransform>(name, parent ? parent : canvasNode);
  }
  static engine::BoxTransform* Rt(engine::Node* n) { return n->transformAs<engine::BoxTransform>(); }

  engine::Node* canvasNode = nullptr;
  engine::Canvas* canvas = nullptr;
};
