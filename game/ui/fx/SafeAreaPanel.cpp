#include "game/ui/fx/SafeAreaPanel.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/ui/fx/SafeAreaDetection.h"

namespace loom {

void SafeAreaPanel::Created() {
  panel = node()->transformAs<engine::BoxTransform>();
  RefreshPanel(SafeAreaDetection::Current());
}

// Shown again after a change it missed while hidden, it fits itself before it is drawn.
void SafeAreaPanel::Enabled() {
  if (!subscription_)
    subscription_ = SafeAreaDetection::OnSafeAreaChanged.Subscribe([this](engine::Rect r) { RefreshPanel(r); });
  RefreshPanel(SafeAreaDetection::Current());
}

void SafeAreaPanel::Disabled() {
  if (!subscription_) return;
  SafeAreaDetection::OnSafeAreaChanged.Unsubscribe(subscription_);
  subscription_ = 0;
}

// The handler captures this, so it must not outlive the panel; after an earlier Disabled the id is
// 0 and this does nothing.
void SafeAreaPanel::Destroyed() { Disabled(); }

void SafeAreaPanel::Fit(engine::Vec2 size, bool cover) {
  fitSize = size;
  coverScreen = cover;
  RefreshPanel(SafeAreaDetection::Current());
}

void SafeAreaPanel::RefreshPanel(engine::Rect safeArea) {
  engine::BoxTransform* rt = panel;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  if (!rt || w <= 0 || h <= 0) return;
  const engine::Vec2 lo{safeArea.x / w, safeArea.y / h};
  const engine::Vec2 hi{(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
  if (fitSize.x <= 0 || fitSize.y <= 0) {
    rt->SetAnchors(lo, hi);
    fitScale_ = 1;
    return;
  }
  // Reference units per pixel come from the canvas, so the fit does not wait for the canvas
  // to follow a new screen size.
  float pixelsPerUnit = 1;
  if (auto* canvas = node()->GetAbove<engine::Canvas>(true))
    pixelsPerUnit = engine::Canvas::ScaleFor(engine::Screen::size(), canvas->topCanvas()->referenceSize(),
                                             canvas->topCanvas()->heightWeight());
  const engine::Vec2 safe{safeArea.width / pixelsPerUnit, safeArea.height / pixelsPerUnit};
  const float s = std::clamp(std::min(safe.x / fitSize.x, safe.y / fitSize.y), 0.01f, 1.f);
  engine::Vec2 span = safe;
  engine::Vec2 anchorLo = lo, anchorHi = hi;
  if (coverScreen) {
    const engine::Vec2 c = (lo + hi) * 0.5f;
    anchorLo = anchorHi = c;
    span = {2 * std::max(c.x, 1 - c.x) * w / pixelsPerUnit, 2 * std::max(c.y, 1 - c.y) * h / pixelsPerUnit};
  }
  rt->SetAnchors(anchorLo, anchorHi);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition({0, 0});
  // The anchors already span the safe area in the plain fit; the cover spans it from a point.
  const engine::Vec2 anchored = coverScreen ? engine::Vec2{0, 0} : safe;
  rt->SetSizeOffset(span / s - anchored);
  rt->SetLocalScale({s, s, 1});
  fitScale_ = s;
}

}  // namespace loom
