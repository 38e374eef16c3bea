#pragma once
// The drawable surface as game and UI code see it: its size in pixels (the window's drawable
// size on high-DPI screens, or the offscreen surface) and the safe area. Without an open
// backend it reads 1080 × 1920, the offscreen default.
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static Vec2 size() { return {static_cast<float>(width_), static_cast<float>(height_)}; }
  // Drawable pixels per window point (2 on a typical high-DPI desktop; 1 offscreen).
  static float pixelRatio() { return pixelRatio_; }

  // The part of the screen free of notches and rounded corners, in pixels from the
  // bottom-left. The whole screen on the desktop; tests set it.
  static Rect safeArea();
  static void SetSafeArea(const Rect& area);
  static void ClearSafeArea();

  // Raised with the new size when the drawable size changes (a window resize).
  static Event<Vec2>& Resized();

  // Backends report the size they draw to.
  static void SetSize(int width, int height, float pixelRatio = 1);

 private:
  static inline int width_ = 1080, height_ = 1920;
  static inline float pixelRatio_ = 1;
  static inline bool hasSafeArea_ = false;
  static inline Rect safeArea_;
};

}  // namespace engine
