#pragma once
// Turns raw pointer downs, moves and ups into the PointerHandler events of Pointer.h.
//
// A press finds its target: the UI first (the installed UiHitTestFn: the topmost element that
// takes raycasts), then world colliders through the main camera (nearest first, among the
// layers the main camera draws). From the hit node upwards, the first active component that is
// a PointerHandler receives down, up and click; the first whose HandlesDrag() is true receives
// the drag events. A click is an up over the same handler that got the down, with no drag: a
// drag starts once the pointer has moved more than dragThreshold pixels from the press.
#include <functional>

#include "engine/core/Math.h"
#include "engine/input/Pointer.h"

namespace engine {

class PointerSystem {
 public:
  static void SetUiHitTest(UiHitTestFn fn);
  static const UiHitTestFn& uiHitTest();

  // Pixels the pointer may move from its press before the press becomes a drag. Default: 1.2%
  // of the screen's longer side (23 px on 1080 × 1920), so taps survive a shaky finger.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);  // ≤ 0 restores the default

  // The node a press at `screen` would hit (UI first, then world colliders); null for none.
  static Node* HitAt(Vec2 screen);
  // Only the world colliders, through the main camera.
  static Node* WorldHitAt(Vec2 screen);

  // Whether a pointer is held on a UI element (so world code can ignore it).
  static bool IsPointerOnUi(int pointerId = 0);

  // Raw pointer input (Input's pump calls these).
  static void PointerDown(int pointerId, Vec2 position);
  static void PointerMove(int pointerId, Vec2 position);
  static void PointerUp(int pointerId, Vec2 position);
  // Drops every press without sending ups (focus loss, scene loads, tests).
  static void CancelAll();
  static void Reset();
};

}  // namespace engine
