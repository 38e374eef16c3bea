#pragma once
// The loading overlay on the navigator's canvas: types the translated "Loading", cycles dots
// after it, waits a little, opens the first screen on a cold start (nothing on later home
// entries), hands over to the home screen and hides itself. Every activation replays it.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace loom {

class Loading : public engine::Component {
 public:
  // True until the home screen has completed its first entry of the run.
  static inline bool isFromLoading = true;

  engine::Ref<engine::Node> LoadingPanel;
  engine::Ref<engine::Text> loadingText;
  engine::Ref<engine::Text> loadingDots;
  const float delay = 0.1f;
  std::string fullText;
  std::string currentText;

  engine::Routine ShowText();
  void AnimateText();
  bool CallOperation(std::string_view name) override;

  // The random wait before the next screen opens.
  static constexpr float kMinWait = 1.0f;
  static constexpr float kMaxWait = 3.0f;
  static constexpr float kHandOverDelay = 0.21f;

 protected:
  void Enabled() override;
  void Disabled() override;

 private:
  void PlaceDots();
};

}  // namespace loom
