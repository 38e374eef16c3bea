#pragma once
// The idle spin of a decorative wheel: 80 degrees per second about z, in game time.
#include "engine/core/Component.h"

namespace loom {

class spiningWheelAni : public engine::Component {
 protected:
  void Update() override;
};

}  // namespace loom
