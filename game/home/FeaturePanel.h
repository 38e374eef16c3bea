#pragma once
// Sits on a feature's panel: tells the feature when its panel shows and hides, and writes the
// panel's lock text ("unlocks at level {0}").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/home/FeatureSystem.h"

namespace loom {

class FeaturePanel : public engine::Component {
 public:
  engine::Ref<FeatureSystem> feature;
  engine::Ref<engine::Text> unlockTxt;
  std::string localizationKey;
  std::string unlockMessage;

  void setUnlockText();

 protected:
  void Enabled() override;
  void Started() override;
  void Disabled() override;
};

}  // namespace loom
