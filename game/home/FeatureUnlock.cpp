/*
 * Plays the unlock effect on the home screen for the feature that opens at the player's current
 * level. unlockFeature asks getTarget for the icon, moves its own node there, shows it and pulses
 * the icon; with no target it changes nothing on screen.
 */
#include "game/home/FeatureUnlock.h"

#include "engine/core/Node.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GlobalValues.h"
#include "game/home/FeaturesHandler.h"

namespace loom {

using namespace engine;

Image* FeatureUnlock::getTarget() const {
  FeaturesHandler* handler = FeaturesHandler::instance;
  if (!handler) return nullptr;
  const int level = GlobalValues::Level();
  // The level must match exactly, so the effect belongs to one level and not to those after it. If
  // both features unlock at the same level, the hourly reward is chosen.
  if (level == handler->UnlockLevel(Feature::HourlyReward)) return freeRewardImg.get();
  if (level == handler->UnlockLevel(Feature::Spin)) return spinImg.get();
  return nullptr;
}

bool FeatureUnlock::featureUnlockAvailiable() const {
  return FeaturesHandler::instance &&
         GlobalValues::Level() == FeaturesHandler::instance->UnlockLevel(Feature::Spin);
}

void FeatureUnlock::unlockFeature() {
  targetImg = getTarget();
  if (!targetImg) return;
  // The effect stands behind the icon it celebrates.
  node()->transform().SetPosition(targetImg->node()->transform().position());
  node()->SetShown(true);
  TweenPunchScale(&targetImg->node()->transform(), {0.2f, 0.2f, 0.2f}, 0.7f, {10, 1})
      .Eased(Ease::OutBack)
      .Delayed(0.21f);
}

bool FeatureUnlock::CallOperation(std::string_view name) {
  static constexpr Operation<FeatureUnlock> ops[] = {
      {"unlockFeature", &FeatureUnlock::unlockFeature},
  };
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
