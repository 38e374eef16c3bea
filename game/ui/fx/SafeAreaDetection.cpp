#include "game/ui/fx/SafeAreaDetection.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace loom {

engine::Rect SafeAreaDetection::Current() {
  const engine::Vec2 screen = engine::Screen::size();
  const engine::Rect safe = engine::Screen::safeArea();
  const float x0 = std::max(safe.x, 0.f), y0 = std::max(safe.y, 0.f);
  const float x1 = std::min(safe.x + safe.width, screen.x), y1 = std::min(safe.y + safe.height, screen.y);
  if (!(x1 > x0 && y1 > y0)) return {0, 0, screen.x, screen.y};
  return {x0, y0, x1 - x0, y1 - y0};
}

void SafeAreaDetection::Created() {
  _safeArea = Current();
  screen_ = engine::Screen::size();
}

void SafeAreaDetection::Started() {
  started_ = true;
  Check();
}

// Watched every frame, not only at the start: a change mid-level must reach the bars too,
// not just the camera. A new screen size counts, as the safe area's fractions change with it.
void SafeAreaDetection::Update() {
  if (started_) Check();
}

void SafeAreaDetection::Check() {
  const engine::Rect now = Current();
  const engine::Vec2 screen = engine::Screen::size();
  if (now == _safeArea && screen == screen_) return;
  _safeArea = now;
  screen_ = screen;
  OnSafeAreaChanged.Raise(now);
}

}  // namespace loom
