/*
 * Keeps root canvases fitted to the screen, lists the layers in draw order and draws them. Enabled
 * canvases sit in a shared registry, which Layers filters and sorts. Placement comes before layout
 * throughout: Refresh sets the root's rect and scale, then UiLayout rebuilds the tree below it.
 * DrawScreen repeats both steps, so changes made after AfterUpdate still show in the same frame.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiHitTest.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

namespace {
// Entries can turn null while they sit here, so every reader tests them first.
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> r;
  return r;
}
std::uint64_t g_age = 0;
}  // namespace

// Blends the two ratios as logarithms, so opposite ratios cancel: 540 × 3840 against 1080 × 1920
// gives 0.5 and 2, and an even match yields 1, not 1.25. Non-positive sizes return 1, which keeps
// log and the later division by the scale defined.
float Canvas::ScaleFor(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  float lw = std::log(screen.x / reference.x);
  float lh = std::log(screen.y / reference.y);
  return std::exp(Lerp(lw, lh, Clamp01(match)));
}

Vec2 Canvas::ScreenSize() { return Screen::size(); }

void Canvas::SetDrawOrder(int order) { drawOrder_ = order; }
void Canvas::SetSceneCamera(Camera* camera) { sceneCamera_ = camera; }
void Canvas::SetOwnLayer(bool on) { ownLayer_ = on; }

void Canvas::SetReferenceSize(Vec2 size) {
  if (size.x > 0 && size.y > 0) reference_ = size;
  Refresh();
}

void Canvas::SetHeightWeight(float m) {
  match_ = Clamp01(m);
  Refresh();
}

BoxTransform* Canvas::boxTransform() const { return node()->transformAs<BoxTransform>(); }

bool Canvas::isTopCanvas() const {
  Node* p = node()->parent();
  return !p || !p->GetAbove<Canvas>(true);
}

// Walks all the way up without stopping at the first canvas found, so the outermost one wins.
Canvas* Canvas::topCanvas() const {
  const Canvas* c = this;
  for (Node* p = node()->parent(); p; p = p->parent())
    if (auto* up = p->Get<Canvas>()) c = up;
  return const_cast<Canvas*>(c);
}

const Canvas* Canvas::layerCanvas() const {
  for (const Node* n = node(); n; n = n->parent())
    if (auto* c = n->Get<Canvas>())
      if (c->ownLayer_ || c->isTopCanvas()) return c;
  return this;
}

void Canvas::Refresh() {
  auto* rt = boxTransform();
  if (!rt || !isTopCanvas()) {
    // A nested canvas only copies the scale the top canvas last computed; it does not refresh that
    // canvas.
    if (!isTopCanvas()) scale_ = topCanvas()->scale_;
    return;
  }
  Vec2 s = ScreenSize();
  scale_ = ScaleFor(s, reference_, match_);
  // Size is in reference units but position is in pixels: a 540 × 960 screen at scale 0.5 gives a
  // 1080 × 1920 rect centred at (270, 480), which the local scale shrinks back onto the screen.
  // The setters run only on a difference, since this is called every frame.
  Vec2 size = s / scale_;
  if (rt->minAnchor() != Vec2{0, 0} || rt->maxAnchor() != Vec2{0, 0} ||
      rt->pivot() != Vec2{0.5f, 0.5f} || rt->sizeOffset() != size)
    rt->Place({0, 0}, s / 2, size);
  else if (rt->anchoredPosition() != s / 2)
    rt->SetAnchoredPosition(s / 2);
  Vec3 ls = rt->localScale();
  if (ls.x != scale_ || ls.y != scale_ || ls.z != 1) rt->SetLocalScale({scale_, scale_, 1});
  if (rt->localRotation() != Quat{}) rt->SetLocalRotation({});
}

void Canvas::Created() {
  age_ = ++g_age;
  Refresh();
}

void Canvas::Enabled() {
  auto& r = Registry();
  std::erase_if(r, [](const Ref<Canvas>& c) { return !c; });
  if (std::none_of(r.begin(), r.end(), [this](const Ref<Canvas>& c) { return c.get() == this; }))
    r.push_back(this);
  Graphics::AddScreenLayer(this);
  UiHitTest::Install();
  Refresh();
}

void Canvas::Disabled() {
  auto& r = Registry();
  std::erase_if(r, [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
  Graphics::RemoveScreenLayer(this);
}

void Canvas::AfterUpdate() {
  UiHitTest::Install();
  if (!isTopCanvas()) return;
  Refresh();
  UiLayout::RebuildUnder(node());
}

std::vector<Canvas*> Canvas::Layers() {
  std::vector<Canvas*> out;
  for (auto& c : Registry())
    if (c && c->IsUpdating() && c->layerCanvas() == c.get()) out.push_back(c.get());
  // Creation age settles equal orders, so the result does not depend on the order in which
  // canvases were enabled.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->drawOrder_ != b->drawOrder_) return a->drawOrder_ < b->drawOrder_;
    return a->age_ < b->age_;
  });
  return out;
}

void Canvas::UpdateAll() {
  for (Canvas* c : Layers()) {
    // A nested layer needs no pass of its own: the rebuild under its top canvas starts above it.
    if (!c->isTopCanvas()) continue;
    c->Refresh();
    UiLayout::RebuildUnder(c->node());
  }
}

}  // namespace engine

namespace engine {

void Canvas::DrawScreen(DrawList& list) {
  if (layerCanvas() != this || !IsUpdating()) return;
  Canvas* root = topCanvas();
  root->Refresh();
  UiLayout::RebuildUnder(root->node());
  UiRenderer::DrawCanvas(*this, list);
}

}  // namespace engine
