#pragma once
// Hands the unlock levels to the features once, when first enabled. One per run.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/home/FeatureSystem.h"

namespace loom {

// The home features that unlock by level; the value is the feature's row in FeaturesHandler.
enum class Feature : int { Spin = 0, HourlyReward = 1, Challenge = 2, Skins = 3 };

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

  // A feature's component (null when the home has none) and its unlock level. A new feature
  // is a value of Feature, its two fields above and its row in the table of the .cpp.
  FeatureSystem* Of(Feature f) const;
  int UnlockLevel(Feature f) const;

 protected:
  void Created() override;
  void Started() override;
  void Destroyed() override;
};

}  // namespace loom
