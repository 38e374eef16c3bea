#pragma once
// One canvas on the 1080 × 1920 screen, with no safe-area override, of a fresh world
// (tests/support/Isolation.h).
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/BoxTransform.h"

class FxFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    canvasNode = engine::Node::CreateWith<engine::BoxTransform>("Canvas");
    canvasNode->Add<engine::Canvas>();
  }
  // A hidden UI node of `size` at `pos` from the centre of `parent` (the canvas by default):
  // add the behaviour, wire it, then SetShown(true) so its hooks see the wiring.
  engine::Node* Hidden(const char* name, engine::Vec2 pos = {}, engine::Vec2 size = {100, 100},
                       engine::Node* parent = nullptr) {
    engine::Node* n = engine::Node::CreateWith<engine::BoxTransform>(name, parent ? parent : canvasNode);
    n->transformAs<engine::BoxTransform>()->Place({0.5f, 0.5f}, pos, size);
    n->SetShown(false);
    return n;
  }
  static engine::BoxTransform* Rt(engine::Node* n) { return n->transformAs<engine::BoxTransform>(); }
  // Steps `seconds` of game time in frames of `dt`.
  static void Run(float seconds, float dt = 0.05f) {
    int frames = static_cast<int>(seconds / dt + 0.5f);
    engine::Loop::StepFrames(frames, dt);
  }

  engine::Node* canvasNode = nullptr;
};
