#pragma once
// Keeps the main camera's picture inside the screen's safe area: the camera's viewport shrinks
// to the safe area and a black background camera fills the strips around it. A changed safe
// area (a rotation) is followed in the next frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace loom {

class SafeAreaCamera : public engine::Component {
 public:
  engine::Ref<engine::Camera> cam;
  engine::Rect lastSafeArea;

  void AdjustCameraRect();

 protected:
  void Started() override;
  void Update() override;

 private:
  bool started_ = false;
  engine::Ref<engine::Camera> background_;
  engine::Vec2 screen_;
};

}  // namespace loom
