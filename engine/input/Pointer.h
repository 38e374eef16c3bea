#pragma once
// Pointer events as components receive them. A component that wants taps, presses or drags
// on its node also derives from PointerHandler. UI elements are hit first (the topmost element
// that takes raycasts), then world colliders (nearest first). Events go to the first node,
// from the hit node upwards, that has a handler for them.
#include <functional>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Node;

struct PointerEvent {
  int pointerId = 0;        // 0 for the mouse; touch fingers count from 1
  Vec2 position;            // drawable pixels, origin bottom-left, y up
  Vec2 pressedAt;       // where the press began
  Vec2 delta;               // movement since the last event
  Node* pressedNode = nullptr;
  bool dragging = false;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void PointerPressed(const PointerEvent&) {}
  virtual void PointerReleased(const PointerEvent&) {}
  // Down and up on the same target without a drag.
  virtual void Tapped(const PointerEvent&) {}
  virtual void DragStarted(const PointerEvent&) {}
  virtual void Dragged(const PointerEvent&) {}
  virtual void DragEnded(const PointerEvent&) {}
  // Whether this handler wants drag events (a scroll view does; a button does not, so a drag
  // that starts on a button inside a scroll view scrolls it).
  virtual bool HandlesDrag() const { return false; }
};

// The UI layer installs the function that finds the topmost UI node under a screen point
// (null when no element that takes raycasts is there, or a group blocks them).
using UiHitTestFn = std::function<Node*(Vec2 screenPoint)>;

}  // namespace engine
