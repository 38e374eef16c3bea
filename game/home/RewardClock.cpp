/*
 * Reads a reward's stored moment with a cap of one wait ahead of now, and finds the midnight at
 * which a day ends.
 */
#include "game/home/RewardClock.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/StoredMoment.h"

namespace loom {

using engine::Interval;
using engine::Moment;

Moment RewardClock::Held(std::string_view key, Moment now, Interval wait) {
  const Moment stored = StoredMoment::Read(key);
  const Moment latestPlausible = now + wait;
  if (stored <= latestPlausible) return stored;
  engine::Log::Warning("The stored moment '" + std::string(key) + "' (" + stored.Format() +
                       ") lies more than a wait ahead of the clock (" + now.Format() +
                       "); the clock was set ahead and put right: counted as " +
                       latestPlausible.Format());
  // Stored back so the cap stays put; otherwise every later read would count from a newer now and
  // push the wait's end further off.
  StoredMoment::Write(key, latestPlausible);
  return latestPlausible;
}

Moment RewardClock::NextMidnight(Moment at) {
  const Moment next = at.PlusDays(1).Date();
  return next > at ? next : Moment::Latest();
}

}  // namespace loom
