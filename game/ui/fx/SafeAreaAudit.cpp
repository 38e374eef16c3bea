/*
 * Narrows each found button's screen rectangle by the clip areas above it and collects those that
 * stick out of the safe area by more than the slack. The text form runs the same check with the
 * default slack and joins the results into one line.
 */
#include "game/ui/fx/SafeAreaAudit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipArea.h"
#include "game/ui/fx/SafeAreaDetection.h"

namespace loom {

namespace {

// Rectangles that do not overlap give a zero width or height, never a negative one, which the
// caller takes as hidden.
engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

std::string Whole(float v) { return std::to_string(static_cast<long>(std::lround(v))); }

}  // namespace

std::vector<OutsideControl> ControlsOutsideSafeArea(float slack, int* checked) {
  const engine::Rect safe = SafeAreaDetection::Current();
  std::vector<OutsideControl> out;
  if (checked) *checked = 0;
  for (engine::Button* button : engine::FindAll<engine::Button>()) {
    auto* rt = button->node()->transformAs<engine::BoxTransform>();
    if (!rt) continue;
    engine::Rect r = rt->ScreenBounds();
    // Only the part a scroll view lets through can be seen or tapped.
    bool seen = true;
    for (engine::Node* n = button->node()->parent(); n && seen; n = n->parent())
      if (auto* clip = n->Get<engine::ClipArea>()) {
        r = Intersect(r, clip->ClipRect());
        seen = r.width > 0 && r.height > 0;
      }
    if (!seen) continue;
    // A backdrop that takes taps anywhere (a dim that closes its panel) is no control to reach.
    if (r.x <= safe.x && r.y <= safe.y && r.x + r.width >= safe.x + safe.width &&
        r.y + r.height >= safe.y + safe.height)
      continue;
    // Counted only here, so fully clipped buttons and backdrops spanning the safe area are left
    // out.
    if (checked) ++*checked;
    // With a slack of 1 and a safe area starting at y 100, a button at 99 passes and one at 98.5
    // is reported.
    if (r.x < safe.x - slack || r.y < safe.y - slack || r.x + r.width > safe.x + safe.width + slack ||
        r.y + r.height > safe.y + safe.height + slack)
      out.push_back({button->node()->name(), r.x, r.y, r.width, r.height});
  }
  return out;
}

std::string DescribeControlsOutsideSafeArea() {
  const auto outside = ControlsOutsideSafeArea();
  if (outside.empty()) return "none";
  const float h = static_cast<float>(engine::Screen::height());
  std::string text;
  for (const OutsideControl& c : outside) {
    if (!text.empty()) text += ", ";
    // The y is turned into the top edge's distance from the top: on a screen 1920 high, y 100 with
    // height 50 prints 1770.
    text += c.name + " (" + Whole(c.x) + " " + Whole(h - c.y - c.height) + " " + Whole(c.width) + " " +
            Whole(c.height) + ")";
  }
  return text;
}

}  // namespace loom
