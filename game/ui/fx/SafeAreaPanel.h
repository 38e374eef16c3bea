#pragma once
// Fits a UI panel's anchors to the screen's safe area, at creation and whenever
// SafeAreaDetection announces a new one while the panel is shown.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/BoxTransform.h"

namespace loom {

class SafeAreaPanel : public engine::Component {
 public:
  engine::Ref<engine::BoxTransform> panel;

  void RefreshPanel(engine::Rect safeArea);

 protected:
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  engine::Event<engine::Rect>::Id subscription_ = 0;
};

}  // namespace loom
