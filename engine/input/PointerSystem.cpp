/*
 * Follows each pointer from down to up and turns it into PointerHandler calls. PointerDown() picks
 * the target and stores a Press under the pointer's id; moves and the up look that Press up and do
 * nothing when it is gone, which is how CancelAll() silences a pointer. The handlers are fixed at
 * the press, so a drag keeps going to the same component wherever the pointer travels. Handlers
 * can call back into this class, so the order of storing, erasing and notifying matters.
 */
#include "engine/input/PointerSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Node.h"
#include "engine/input/RayCasts.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

struct Press {
  Vec2 pressedAt, lastPosition;
  Ref<Node> node;
  Ref<Component> handler;
  Ref<Component> dragHandler;
  bool dragging = false;
  bool overUi = false;
};

struct State {
  UiHitTestFn ui;
  float threshold = 0;  // 0: the default
  std::map<int, Press> presses;
};

State& S() {
  static State s;
  return s;
}

// From the node upwards: the first active, enabled component that handles pointers (and,
// with `drag`, wants drags).
Component* FindHandler(Node* node, bool drag) {
  for (Node* n = node; n; n = n->parent()) {
    // A node that is not shown is passed over, but the climb continues to its parents.
    if (!n->shownInTree()) continue;
    for (auto& c : n->components()) {
      if (!c->enabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && (!drag || h->HandlesDrag())) return c.get();
    }
  }
  return nullptr;
}

// The component was chosen at the press and may have gone or stopped updating since; its event is
// then dropped, not offered to another handler.
PointerHandler* AsHandler(const Ref<Component>& c) {
  Component* p = c.get();
  if (!p || p->IsDestroying() || !p->IsUpdating()) return nullptr;
  return dynamic_cast<PointerHandler*>(p);
}

PointerEvent MakeEvent(int id, Vec2 pos, const Press& p, Vec2 delta) {
  PointerEvent e;
  e.pointerId = id;
  e.position = pos;
  e.pressedAt = p.pressedAt;
  e.delta = delta;
  e.pressedNode = p.node.get();
  e.dragging = p.dragging;
  return e;
}

}  // namespace

void PointerSystem::SetUiHitTest(UiHitTestFn fn) { S().ui = std::move(fn); }
const UiHitTestFn& PointerSystem::uiHitTest() { return S().ui; }

float PointerSystem::dragThreshold() {
  if (S().threshold > 0) return S().threshold;
  return 0.012f * static_cast<float>(std::max(Screen::width(), Screen::height()));
}

void PointerSystem::SetDragThreshold(float pixels) { S().threshold = pixels > 0 ? pixels : 0; }

Node* PointerSystem::WorldHitAt(Vec2 screen) {
  Camera* cam = Camera::primary();
  if (!cam) return nullptr;
  // Points outside the camera's rectangle hit nothing in the world.
  if (!cam->screenRect().Contains(screen)) return nullptr;
  RayHit hit;
  if (!RayCasts::Nearest(cam->RayThrough(screen), hit, cam->farClip(), cam->layerMask())) return nullptr;
  return hit.node;
}

Node* PointerSystem::HitAt(Vec2 screen) {
  if (S().ui)
    if (Node* n = S().ui(screen)) return n;
  return WorldHitAt(screen);
}

bool PointerSystem::IsPointerOnUi(int pointerId) {
  auto it = S().presses.find(pointerId);
  if (it != S().presses.end()) return it->second.overUi;
  return false;
}

void PointerSystem::PointerDown(int id, Vec2 pos) {
  State& s = S();
  Press p;
  p.pressedAt = p.lastPosition = pos;
  Node* hit = s.ui ? s.ui(pos) : nullptr;
  p.overUi = hit != nullptr;
  if (!hit) hit = WorldHitAt(pos);
  p.node = hit;
  p.handler = FindHandler(hit, false);
  p.dragHandler = FindHandler(hit, true);
  // Stored before the handler runs, so IsPointerOnUi() already answers for this press inside
  // PointerPressed().
  Press& stored = s.presses[id] = p;
  if (auto* h = AsHandler(stored.handler)) h->PointerPressed(MakeEvent(id, pos, stored, {}));
}

void PointerSystem::PointerMove(int id, Vec2 pos) {
  auto it = S().presses.find(id);
  if (it == S().presses.end()) return;
  Press& p = it->second;
  Vec2 delta = pos - p.lastPosition;
  p.lastPosition = pos;
  // The limit itself is still no drag: with a threshold of 20, 20 pixels keeps the press and 21
  // starts dragging. That move sends DragStarted and then Dragged, both with the same delta.
  if (!p.dragging && (pos - p.pressedAt).Length() > dragThreshold()) {
    p.dragging = true;
    if (auto* h = AsHandler(p.dragHandler)) h->DragStarted(MakeEvent(id, pos, p, delta));
  }
  // The handler may have ended the press (a scene load cancels every press).
  it = S().presses.find(id);
  if (it == S().presses.end()) return;
  if (it->second.dragging)
    if (auto* h = AsHandler(it->second.dragHandler)) h->Dragged(MakeEvent(id, pos, it->second, delta));
}

void PointerSystem::PointerUp(int id, Vec2 pos) {
  auto it = S().presses.find(id);
  if (it == S().presses.end()) return;
  // Working on a copy, with the entry already erased, lets handlers cancel presses or start new
  // ones without breaking this call.
  Press p = it->second;
  S().presses.erase(it);
  Vec2 delta = pos - p.lastPosition;
  // An up far from its press without moves in between is a drag too (no tap), though no
  // drag events were sent for it.
  const bool moved = p.dragging || (pos - p.pressedAt).Length() > dragThreshold();
  PointerEvent e = MakeEvent(id, pos, p, delta);
  e.dragging = moved;
  if (auto* h = AsHandler(p.handler)) h->PointerReleased(e);
  if (!moved && p.handler) {
    // A tap: released over the same handler that took the press.
    Component* over = FindHandler(HitAt(pos), false);
    if (over == p.handler.get())
      if (auto* h = AsHandler(p.handler)) h->Tapped(e);
  }
  // Tests p.dragging rather than moved, so DragEnded is only tried after a move has started the
  // drag.
  if (p.dragging)
    if (auto* h = AsHandler(p.dragHandler)) h->DragEnded(e);
}

void PointerSystem::CancelAll() { S().presses.clear(); }

void PointerSystem::Reset() {
  State& s = S();
  s.ui = nullptr;
  s.threshold = 0;
  s.presses.clear();
}

}  // namespace engine
