#pragma once
// The tests' and benchmarks' defaults: headless SDL drivers and the source tree's assets,
// unless the environment says otherwise.
#include <stdlib.h>

namespace loomtest {

inline void UseHeadlessEnvironment() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef LOOM_SOURCE_ASSETS
  setenv("LOOMLIGHT_ASSETS", LOOM_SOURCE_ASSETS, 0);
#endif
}

}  // namespace loomtest
