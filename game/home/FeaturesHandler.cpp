#include "game/home/FeaturesHandler.h"

#include "game/core/Singleton.h"

namespace loom {

// It lives on the navigator's node, which is already kept across scene loads.
void FeaturesHandler::Created() { ClaimSingleton(instance, this, false); }

void FeaturesHandler::Started() {
  if (featureSpin) featureSpin->featureUnlockAt = spinWheelUnlock;
  if (featureHourlyReward) featureHourlyReward->featureUnlockAt = hourlyRewardUnlock;
  if (featureChallenge) featureChallenge->featureUnlockAt = challengeUnlock;
}

void FeaturesHandler::Destroyed() { ReleaseSingleton(instance, this); }

}  // namespace loom
