#pragma once
// The stored moments the reward clocks count from, read against a clock the player can move.
// A moment after now means the clock was moved back, or was set ahead for a claim and then put
// right. It is kept while it lies at most one wait ahead, so a clock moved back and forth opens
// no repeat: the wait still ends a whole wait after the real claim, as that clock read it.
// Further ahead it is taken (and stored) as one wait ahead of now, so the player waits at most
// two waits instead of until that date.
#include <string_view>

#include "engine/services/Interval.h"
#include "engine/services/Moment.h"

namespace loom {

class RewardClock {
 public:
  // The stored moment under `key`, brought within `wait` of `now` (a warning names the key
  // when it had to be moved). The earliest moment (nothing stored) is left as it is.
  static engine::Moment Held(std::string_view key, engine::Moment now, engine::Interval wait);
  // The first midnight after `at`; the latest moment when there is none (9999-12-31), so a
  // day counted from there never ends and nothing resets over and over.
  static engine::Moment NextMidnight(engine::Moment at);
};

}  // namespace loom
