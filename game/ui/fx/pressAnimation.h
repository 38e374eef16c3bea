#pragma once
// A press-and-shake played each time the element is shown: `btnImg` dips 15 units and comes
// back, then shakes briefly around its resting place.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/BoxTransform.h"

namespace loom {

class pressAnimation : public engine::Component {
 public:
  engine::Vec3 anchorPos{};
  float downTime = 0.1f;
  float upTime = 0.3f;
  engine::Ref<engine::BoxTransform> btnImg;

 protected:
  void Enabled() override;
  void Started() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  // The resting place is taken once, before the first press, so the first showing already
  // dips from where the element sits.
  void CaptureAnchor();
  void Stop();

  bool captured_ = false;
  engine::TweenHandle press_;
};

}  // namespace loom
