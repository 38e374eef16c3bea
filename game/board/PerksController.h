#pragma once
// The booster bar's lock, as the board reads it. `isPerkLoaded` is true while no booster is
// running; board taps are ignored while it is false. The full booster bar grows around this
// flag; the board only ever reads it.

namespace loom {

class PerksController {
 public:
  static inline bool isPerkLoaded = true;
};

}  // namespace loom
