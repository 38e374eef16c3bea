#pragma once
// Finds the UI element under a screen point: the topmost (last drawn, on the highest canvas)
// active graphic that takes raycasts and contains the point, inside every ClipArea above it,
// with no canvas group above it that lets raycasts through. Installed as the input system's UI
// raycast when the first canvas is enabled.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;

class UiHitTest {
 public:
  static Node* Top(Vec2 screen);
  // Every hit, topmost first.
  static std::vector<Node*> All(Vec2 screen);
  // Makes Top the input system's UI hit test (if it has none).
  static void Install();
};

}  // namespace engine
