#pragma once
// Hands the unlock levels to the features once, when first enabled. One per run.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/home/FeatureSystem.h"

namespace loom {

class FeaturesHandler : public engine::Component {
 public:
  engine::Ref<FeatureSystem> featureSpin;
  engine::Ref<FeatureSystem> featureChallenge;
  engine::Ref<FeatureSystem> featureSkins;
  engine::Ref<FeatureSystem> featureHourlyReward;
  int skinUnlock = 0;
  int spinWheelUnlock = 1;
  int challengeUnlock = 1;
  int hourlyRewardUnlock = 1;
  static inline FeaturesHandler* instance = nullptr;

 protected:
  void Created() override;
  void Started() override;
  void Destroyed() override;
};

}  // namespace loom
