/*
 * Compares the current level with the feature's threshold, which itself counts as unlocked.
 */
#include "game/home/FeatureSystem.h"

#include "game/core/GlobalValues.h"

namespace loom {

bool FeatureSystem::isFeatureUnlocked() { return GlobalValues::Level() >= featureUnlockAt; }

}  // namespace loom
