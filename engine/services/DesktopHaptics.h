#pragma once
// A desktop has no vibration motor: pulses are logged at debug level (one per tap would
// flood the console otherwise).
#include "engine/services/Haptics.h"

namespace engine {

class DesktopHaptics : public Haptics {
 public:
  void Bump() override;
  void Vibrate() override;
};

}  // namespace engine
