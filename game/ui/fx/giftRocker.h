#pragma once
// Rocks a gift between its resting rotation and 5 degrees about z, half a second each way,
// while shown.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace loom {

class giftRocker : public engine::Component {
 protected:
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  engine::Quat rest_;
  engine::TweenHandle rock_;
};

}  // namespace loom
