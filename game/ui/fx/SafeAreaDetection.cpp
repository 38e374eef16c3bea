/*
 * Created stores the safe area as a baseline, and Started raises the static event if it differs by
 * then.
 */
#include "game/ui/fx/SafeAreaDetection.h"

#include "engine/render/Screen.h"

namespace loom {

void SafeAreaDetection::Created() { _safeArea = engine::Screen::safeArea(); }

void SafeAreaDetection::Started() {
  engine::Rect now = engine::Screen::safeArea();
  if (now == _safeArea) return;
  _safeArea = now;
  OnSafeAreaChanged.Raise(now);
}

}  // namespace loom
