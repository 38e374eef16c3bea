#pragma once
// Finds the UI element under a screen point: the topmost (last drawn, on the highest canvas)
// active graphic that takes raycasts and contains the point, inside every RectMask above it,
// with no canvas group above it that lets raycasts through. Installed as the input system's UI
// raycast when the first canvas is enabled.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Node;

class UiRaycaster {
 public:
  static Node* Raycast(Vec2 screen);
  // Every hit, topmost first.
  static std::vector<Node*> RaycastAll(Vec2 screen);
  // Makes Raycast the input system's UI raycast (if it has none).
  static void Install();
};

}  // namespace engine
