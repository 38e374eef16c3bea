#pragma once
// Announces a safe area that changed between this element's creation and its start, so UI
// panels can fit themselves to it.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace loom {

class SafeAreaDetection : public engine::Component {
 public:
  using SafeAreaChanged = std::function<void(engine::Rect)>;
  static inline engine::Event<engine::Rect> OnSafeAreaChanged;

  engine::Rect _safeArea;

 protected:
  void Created() override;
  void Started() override;
};

}  // namespace loom
