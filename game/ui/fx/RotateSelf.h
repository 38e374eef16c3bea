#pragma once
// A steady spin while shown: one turn of `rotationVector` every `timePerCircle` seconds
// (a full turn about z every 21 s by default).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace loom {

class RotateSelf : public engine::Component {
 public:
  float timePerCircle = 21;
  engine::Vec3 rotationVector{0, 0, 360};

 protected:
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;
};

}  // namespace loom
