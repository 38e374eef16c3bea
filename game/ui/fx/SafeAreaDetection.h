#pragma once
// Announces a changed safe area: one that changed between this element's creation and its
// start, and any later change (a rotation, a phone reporting its notch late, a resized
// window) in the frame it is seen, so UI panels and layouts can fit themselves to it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace loom {

class SafeAreaDetection : public engine::Component {
 public:
  using SafeAreaChanged = std::function<void(engine::Rect)>;
  static inline engine::Event<engine::Rect> OnSafeAreaChanged;

  // The safe area as the game uses it: the platform's rectangle clipped to the screen, or the
  // whole screen when the two do not overlap.
  static engine::Rect Current();

  engine::Rect _safeArea;

 protected:
  void Created() override;
  void Started() override;
  void Update() override;

 private:
  void Check();
  engine::Vec2 screen_;
  bool started_ = false;
};

}  // namespace loom
