#include "game/ui/fx/SafeAreaCamera.h"

#include "engine/core/Node.h"
#include "engine/render/Screen.h"
#include "game/ui/fx/SafeAreaDetection.h"

namespace loom {

void SafeAreaCamera::Started() {
  started_ = true;
  cam = engine::Camera::primary();
  if (cam) AdjustCameraRect();
}

void SafeAreaCamera::Update() {
  if (!started_ || !cam) return;
  // A new screen size moves the safe area's fractions even when its pixels stay.
  if (SafeAreaDetection::Current() != lastSafeArea || engine::Screen::size() != screen_) AdjustCameraRect();
}

void SafeAreaCamera::AdjustCameraRect() {
  engine::Camera* main = cam;
  if (!main) return;
  // One background camera is enough: later adjustments reuse it (the picture is the same).
  if (!background_) {
    engine::Node* dummy = engine::Node::Create("dummyCam", main->node());
    engine::Camera* bg = dummy->Add<engine::Camera>();
    bg->SetClearMode(engine::CameraClear::Fill);
    bg->SetClearColor({0, 0, 0, 1});
    bg->SetDepth(-1000000);
    bg->SetLayerMask(0);
    background_ = bg;
  }
  const engine::Rect safe = SafeAreaDetection::Current();
  lastSafeArea = safe;
  screen_ = engine::Screen::size();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  if (w <= 0 || h <= 0) return;
  main->SetViewport({safe.x / w, safe.y / h, safe.width / w, safe.height / h});
}

}  // namespace loom
