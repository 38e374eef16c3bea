#pragma once
// A gentle idle pulse: the element grows by `unitScale` and back, forever, while shown.
// Every showing starts from the scale the element had when created, so a pulse cut short by a
// hide never leaves it slightly enlarged.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace loom {

class scaleAnimation : public engine::Component {
 public:
  float unitScale = 1.05f;
  float time = 1.1f;
  engine::Vec3 initialScale{1, 1, 1};

 protected:
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;
};

}  // namespace loom
