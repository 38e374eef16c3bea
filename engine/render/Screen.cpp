/*
 * Holds the surface size and an optional safe area as shared static state, and announces a new
 * size only after all the values are stored.
 */
#include "engine/render/Screen.h"

namespace engine {

Rect Screen::safeArea() {
  if (hasSafeArea_) return safeArea_;
  return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
}

void Screen::SetSafeArea(const Rect& area) {
  safeArea_ = area;
  hasSafeArea_ = true;
}

void Screen::ClearSafeArea() { hasSafeArea_ = false; }

Event<Vec2>& Screen::Resized() {
  static Event<Vec2> event;
  return event;
}

void Screen::SetSize(int width, int height, float pixelRatio) {
  // A new pixelRatio alone raises no event.
  bool changed = width != width_ || height != height_;
  width_ = width;
  height_ = height;
  pixelRatio_ = pixelRatio;
  if (changed) Resized().Raise(size());
}

}  // namespace engine
