/*
 * Finds the nodes under a screen point by walking each canvas layer's tree. Walk gathers hits
 * bottom first and carries the tap blocking of the groups down with it; All takes the layers from
 * last to first and reverses each one's hits, so its list runs topmost first. Top returns the
 * front of that list or null.
 */
#include "engine/ui/UiHitTest.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/input/PointerSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/BoxTransform.h"

namespace engine {

namespace {

// Collects hits in draw order (bottom first).
void Walk(Node& n, const Canvas& layer, bool blocks, Vec2 screen, std::vector<Node*>& hits) {
  if (!n.shownInTree()) return;
  // A nested canvas that forms its own layer is left to its own pass in All.
  if (auto* c = n.Get<Canvas>(); c && c != &layer && c->enabled() && c->layerCanvas() == c)
    return;
  if (auto* g = n.Get<UiGroup>(); g && g->enabled())
    blocks = g->ignoresParents() ? g->blocksTaps() : blocks && g->blocksTaps();
  if (auto* m = n.Get<ClipArea>(); m && m->enabled())
    if (auto* rt = n.transformAs<BoxTransform>(); rt && !rt->ContainsScreen(screen)) return;
  // Children are walked even when blocking is off, because a group below may ignore its parents.
  if (blocks)
    for (auto& comp : n.components())
      if (auto* gr = dynamic_cast<Graphic*>(comp.get()); gr && gr->enabled() && gr->takesTaps()) {
        auto* rt = gr->boxTransform();
        Vec2 local;
        if (rt && rt->ScreenToLocal(screen, local) && gr->HitTest(local)) {
          hits.push_back(&n);
          // One hit per node is enough, however many graphics it carries.
          break;
        }
      }
  for (int i = 0; i < n.childCount(); ++i) Walk(*n.child(i), layer, blocks, screen, hits);
}

}  // namespace

std::vector<Node*> UiHitTest::All(Vec2 screen) {
  std::vector<Node*> out;
  auto layers = Canvas::Layers();
  for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
    Canvas* c = *it;
    std::vector<Node*> hits;
    // Starts from the groups above the canvas, which Walk itself does not visit.
    Walk(*c->node(), *c, UiGroup::BlocksTapsAt(c->node()->parent()), screen, hits);
    out.insert(out.end(), hits.rbegin(), hits.rend());
  }
  return out;
}

Node* UiHitTest::Top(Vec2 screen) {
  auto all = All(screen);
  return all.empty() ? nullptr : all.front();
}

void UiHitTest::Install() {
  if (!PointerSystem::uiHitTest()) PointerSystem::SetUiHitTest(&UiHitTest::Top);
}

}  // namespace engine
