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

  // The frame rate the frame loop (AppLoop) paces a window to when vsync does not; the one
  // frame-rate setting (the Application service reads and writes it too). 0 or below restores
  // the default, the rest is capped at 1000.
  static constexpr int kDefaultFrameRate = 60;
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) {
    targetFrameRate_ = fps <= 0 ? kDefaultFrameRate : fps > 1000 ? 1000 : fps;
  }

 private:
  friend class Loop;
  static void BeginFrame(float realSeconds);
  static void Reset();
  static inline float delta_ = 0, realDelta_ = 0, scale_ = 1, maxDelta_ = 0.1f;
  static inline double time_ = 0, realTime_ = 0;
  static inline std::uint64_t frame_ = 0;
  static inline int targetFrameRate_ = kDefaultFrameRate;
};

}  // namespace engine
