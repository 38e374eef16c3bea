#include "game/ui/fx/SafeAreaPanel.h"

#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "game/ui/fx/SafeAreaDetection.h"

namespace loom {

void SafeAreaPanel::Created() {
  panel = node()->transformAs<engine::BoxTransform>();
  RefreshPanel(engine::Screen::safeArea());
}

void SafeAreaPanel::Enabled() {
  if (subscription_) return;
  subscription_ = SafeAreaDetection::OnSafeAreaChanged.Subscribe([this](engine::Rect r) { RefreshPanel(r); });
}

void SafeAreaPanel::Disabled() {
  if (!subscription_) return;
  SafeAreaDetection::OnSafeAreaChanged.Unsubscribe(subscription_);
  subscription_ = 0;
}

void SafeAreaPanel::Destroyed() { Disabled(); }

void SafeAreaPanel::RefreshPanel(engine::Rect safeArea) {
  engine::BoxTransform* rt = panel;
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  if (!rt || w <= 0 || h <= 0) return;
  rt->SetAnchors({safeArea.x / w, safeArea.y / h},
                 {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h});
}

}  // namespace loom
