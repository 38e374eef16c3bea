/*
 * Maps each home feature to its component and unlock level through one table, and copies the
 * levels into the components at start. Of and UnlockLevel both look up the row by the feature's
 * number, so the table's order matters.
 */
#include "game/home/FeaturesHandler.h"

#include <iterator>

#include "game/core/Singleton.h"

namespace loom {

namespace {

// Holds pointers to members, not values, so the one constant table reads the current fields of
// whichever handler it is applied to.
struct Row {
  Feature id;
  engine::Ref<FeatureSystem> FeaturesHandler::*system;
  int FeaturesHandler::*unlockAt;
};

constexpr Row kRows[] = {
    {Feature::Spin, &FeaturesHandler::featureSpin, &FeaturesHandler::spinWheelUnlock},
    {Feature::HourlyReward, &FeaturesHandler::featureHourlyReward, &FeaturesHandler::hourlyRewardUnlock},
    {Feature::Challenge, &FeaturesHandler::featureChallenge, &FeaturesHandler::challengeUnlock},
    {Feature::Skins, &FeaturesHandler::featureSkins, &FeaturesHandler::skinUnlock},
};

// Checked at compile time: RowOf indexes without a search, and a swapped row would give one
// feature another's level.
constexpr bool InIdOrder() {
  for (int i = 0; i < static_cast<int>(std::size(kRows)); ++i)
    if (static_cast<int>(kRows[i].id) != i) return false;
  return true;
}
static_assert(InIdOrder(), "a feature's row is at its id");

const Row& RowOf(Feature f) { return kRows[static_cast<int>(f)]; }

}  // namespace

FeatureSystem* FeaturesHandler::Of(Feature f) const { return (this->*RowOf(f).system).get(); }

int FeaturesHandler::UnlockLevel(Feature f) const { return this->*RowOf(f).unlockAt; }

// It lives on the navigator's node, which is already kept across scene loads.
void FeaturesHandler::Created() { ClaimSingleton(instance, this, false); }

void FeaturesHandler::Started() {
  // Features without a component are skipped.
  for (const Row& r : kRows)
    if (FeatureSystem* f = Of(r.id)) f->featureUnlockAt = UnlockLevel(r.id);
}

void FeaturesHandler::Destroyed() { ReleaseSingleton(instance, this); }

}  // namespace loom
