#pragma once
// A slow hover: the element drifts `floatDistance` units up and back, forever, while shown,
// and is put back where it was when hidden.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/BoxTransform.h"

namespace loom {

class FloatingAnimation : public engine::Component {
 public:
  float floatDistance = 50;
  float duration = 2;
  // The element to move; the behaviour's own element when not set.
  engine::Ref<engine::BoxTransform> target;
  engine::Vec3 initialPosition{};

 protected:
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  bool floating_ = false;
};

}  // namespace loom
