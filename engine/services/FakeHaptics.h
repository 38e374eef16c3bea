#pragma once
// Counts pulses, for tests.
#include "engine/services/Haptics.h"

namespace engine {

class FakeHaptics : public Haptics {
 public:
  void Bump() override { ++mediumImpacts; }
  void Vibrate() override { ++vibrations; }

  int mediumImpacts = 0;
  int vibrations = 0;
};

}  // namespace engine
