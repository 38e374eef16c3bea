/*
 * Tests a screen point against every canvas layer, from the last in Canvas::Layers() to the first.
 * Walk gathers one layer's hits in draw order and RaycastAll appends them reversed, so the front
 * of its list is the topmost element, which Raycast returns. No state is kept between calls.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/input/PointerSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Collects hits in draw order (bottom first).
void Walk(Node& n, const Canvas& layer, bool blocks, Vec2 screen, std::vector<Node*>& hits) {
  if (!n.activeInHierarchy()) return;
  // A nested canvas that sorts itself is left to its own walk; entering it here would list its
  // hits in the wrong layer.
  if (auto* c = n.GetComponent<Canvas>(); c && c != &layer && c->enabled() && c->sortingCanvas() == c)
    return;
  if (auto* g = n.GetComponent<CanvasGroup>(); g && g->enabled())
    blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
  if (auto* m = n.GetComponent<RectMask>(); m && m->enabled())
    if (auto* rt = n.transformAs<RectTransform>(); rt && !rt->ContainsScreenPoint(screen)) return;
  // Only this node's graphics are skipped when `blocks` is false; the children are still walked,
  // since a group below may ignore its parents and block again.
  if (blocks)
    for (auto& comp : n.components())
      if (auto* gr = dynamic_cast<Graphic*>(comp.get()); gr && gr->enabled() && gr->raycastTarget()) {
        auto* rt = gr->rectTransform();
        Vec2 local;
        if (rt && rt->ScreenPointToLocal(screen, local) && gr->HitTest(local)) {
          hits.push_back(&n);
          // A node counts once, even with two graphics under the point.
          break;
        }
      }
  for (int i = 0; i < n.childCount(); ++i) Walk(*n.child(i), layer, blocks, screen, hits);
}

}  // namespace

std::vector<Node*> UiRaycaster::RaycastAll(Vec2 screen) {
  std::vector<Node*> out;
  auto layers = Canvas::Layers();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    Canvas* c = *it;
    std::vector<Node*> hits;
    // Walk starts at the canvas's node, so the groups above it must be folded in here.
    Walk(*c->node(), *c, CanvasGroup::BlocksRaycastsAt(c->node()->parent()), screen, hits);
    out.insert(out.end(), hits.rbegin(), hits.rend());
  }
  return out;
}

Node* UiRaycaster::Raycast(Vec2 screen) {
  auto all = RaycastAll(screen);
  return all.empty() ? nullptr : all.front();
}

void UiRaycaster::Install() {
  if (!PointerSystem::uiRaycast()) PointerSystem::SetUiRaycast(&UiRaycaster::Raycast);
}

}  // namespace engine
