#pragma once
// Frame timing. Game time is real time scaled by the time scale (1 in play).
#include <cstdint>

namespace engine {

class Time {
 public:
  static float delta() { return delta_; }
  static float realDelta() { return realDelta_; }
  static double time() { return time_; }
  static double realTime() { return realTime_; }
  static float scale() { return scale_; }
  static void SetScale(float s) { scale_ = s < 0 ? 0 : s; }
  static std::uint64_t frames() { return frame_; }
  // Longest real frame time counted; a stall never makes the game jump further.
  static float maxDelta() { return maxDelta_; }
  static void SetMaxDelta(float s) { maxDelta_ = s; }

 private:
  friend class Loop;
  static void BeginFrame(float realSeconds);
  static void Reset();
  static inline float delta_ = 0, realDelta_ = 0, scale_ = 1, maxDelta_ = 0.1f;
  static inline double time_ = 0, realTime_ = 0;
  static inline std::uint64_t frame_ = 0;
};

}  // namespace engine
