#pragma once
// Fits a UI panel's anchors to the screen's safe area, at creation, whenever it is shown, and
// whenever SafeAreaDetection announces a new one while the panel is shown. The panel's parent
// spans the screen (a canvas or a full-screen rect).
//
// With `fitSize` set, the panel also scales itself down until a box of that many reference
// units fits inside the safe area (cards and bars designed for 1080 × 1920 stay whole on a
// narrow or notched screen), growing its rect by the same factor so that, scaled, it still
// spans the safe area exactly. With `coverScreen` it instead stretches over the whole screen,
// centred on the safe area: full-screen dims under it reach the notch's strips while the
// centred cards keep clear of them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/BoxTransform.h"

namespace loom {

class SafeAreaPanel : public engine::Component {
 public:
  engine::Ref<engine::BoxTransform> panel;
  engine::Vec2 fitSize{0, 0};  // reference units; 0: anchors only
  bool coverScreen = false;

  void RefreshPanel(engine::Rect safeArea);
  // Sets the fitting and applies it to the current safe area.
  void Fit(engine::Vec2 size, bool cover = false);
  // The scale the last refresh gave the panel (1 without fitting).
  float fitScale() const { return fitScale_; }

 protected:
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  engine::Event<engine::Rect>::Id subscription_ = 0;
  float fitScale_ = 1;
};

}  // namespace loom
