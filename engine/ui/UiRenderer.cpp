#include "engine/ui/UiRenderer.h"

#include "engine/core/Node.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ClipArea.h"

namespace engine {

namespace {

void DrawNode(const Node& n, const Canvas& layer, float alpha, DrawList& list) {
  if (!n.shownInTree()) return;
  if (auto* c = n.Get<Canvas>(); c && c != &layer && c->enabled() && c->layerCanvas() == c)
    return;  // its own layer
  if (auto* g = n.Get<UiGroup>(); g && g->enabled())
    alpha = g->ignoresParents() ? g->alpha() : alpha * g->alpha();
  // A transparent group still walks on: a child group may ignore it.
  if (alpha > 0)
    for (auto& comp : n.components()) {
      if (!comp->enabled()) continue;
      if (auto* gr = dynamic_cast<Graphic*>(comp.get())) gr->Draw(list, alpha);
      else if (auto* fx = dynamic_cast<ParticleEffect*>(comp.get()); fx && fx->screenSpace())
        fx->DrawScreen(list);  // UI particles, at their place in the element order
    }
  auto* mask = n.Get<ClipArea>();
  bool clip = mask && mask->enabled();
  if (clip) list.PushClip(mask->ClipRect());
  for (int i = 0; i < n.childCount(); ++i) DrawNode(*n.child(i), layer, alpha, list);
  if (clip) list.PopClip();
}

}  // namespace

void UiRenderer::DrawCanvas(const Canvas& canvas, DrawList& list) {
  if (!canvas.IsUpdating()) return;
  // A nested layer starts from the groups above it.
  float alpha = UiGroup::AlphaAt(canvas.node()->parent());
  DrawNode(*canvas.node(), canvas, alpha, list);
}

}  // namespace engine
