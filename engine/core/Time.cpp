/*
 * Advances the real and scaled clocks once per frame and restores their defaults on reset.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realSeconds) {
  // Clamped before scaling: with the default limit a 2 s stall counts as 0.1 s.
  float r = std::clamp(realSeconds, 0.0f, maxDelta_);
  ++frame_;
  realDelta_ = r;
  delta_ = r * scale_;
  realTime_ += r;
  time_ += delta_;
}

void Time::Reset() {
  delta_ = realDelta_ = 0;
  scale_ = 1;
  time_ = realTime_ = 0;
  frame_ = 0;
  maxDelta_ = 0.1f;
  targetFrameRate_ = kDefaultFrameRate;
}

}  // namespace engine
