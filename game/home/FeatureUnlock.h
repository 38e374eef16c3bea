#pragma once
// The home screen's unlock effect: on the level at which the spin wheel or the hourly reward
// unlocks, its button's icon pulses and the effect shows behind it.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace loom {

class FeatureUnlock : public engine::Component {
 public:
  engine::Ref<engine::Image> spinImg;
  engine::Ref<engine::Image> freeRewardImg;
  engine::Ref<engine::Image> challengeImg;
  engine::Ref<engine::Image> SkinsImg;
  engine::Ref<engine::Image> targetImg;
  engine::Ref<engine::Node> cloudBurst;
  float animTime = 0.5f;
  float delay = 0.5f;

  void unlockFeature();
  engine::Image* getTarget() const;
  bool featureUnlockAvailiable() const;

  bool CallOperation(std::string_view name) override;
};

}  // namespace loom
