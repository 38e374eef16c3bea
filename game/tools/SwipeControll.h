#pragma once
// Pans its node with mouse or touch swipes: a swipe of more than 200 screen pixels along an
// axis keeps the node moving against the swipe, 15 world units a second, every frame, until
// the next press and release replace it (a tap stops it). After each move the node's world
// depth is -7.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace loom {

class SwipeControll : public engine::Component {
 public:
  static constexpr float kThreshold = 200;  // screen pixels
  static constexpr float kSpeed = 15;       // world units per second
  static constexpr float kDepth = -7;

  // Pointer positions (screen pixels, y up) at the last press and the last release.
  engine::Vec3 firstPressPos;
  engine::Vec3 secondPressPos;

 protected:
  void Update() override;

 private:
  bool released_ = false;  // the last press has had its release
};

}  // namespace loom
