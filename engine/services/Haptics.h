#pragma once
// Haptic feedback and device vibration.
namespace engine {

class Haptics {
 public:
  virtual ~Haptics() = default;
  // A medium-impact haptic pulse.
  virtual void Bump() = 0;
  // The device's default vibration.
  virtual void Vibrate() = 0;
};

}  // namespace engine
