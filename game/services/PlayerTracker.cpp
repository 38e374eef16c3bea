/*
 * Sets the shared per-level counters back to zero in one step.
 */
#include "game/services/PlayerTracker.h"

namespace loom {

void PlayerTracker::resetLvlRecord() {
  timeSinceLevelStart = 0;
  lvlInterstitialCount = 0;
  lvlCoinUsedcount = 0;
  lvlRVCount = 0;
}

}  // namespace loom
