// The tests' main: headless SDL drivers and the source tree's assets unless the environment
// says otherwise, then GoogleTest, with every test started and ended on a reset world
// (loomtest::ResetWorld, see Isolation.h).
#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/support/Isolation.h"

// Leak reports from inside third-party libraries only (the sanitizer build reads this).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libSDL2\nleak:libSDL2_mixer\nleak:libSDL2_image\n"
         "leak:libdbus\nleak:libX11\nleak:libpulse\nleak:libasound\nleak:libcurl\n"
         "leak:libharfbuzz\nleak:libfreetype\n";
}

namespace {

// Before a test's fixture is made and after it is gone, so even a plain TEST starts from
// fresh globals and leaves none of its own behind (the last data folder goes at exit).
class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { loomtest::ResetWorld(); }
  void OnTestEnd(const ::testing::TestInfo&) override { loomtest::ResetWorld(); }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef LOOM_SOURCE_ASSETS
  setenv("LOOMLIGHT_ASSETS", LOOM_SOURCE_ASSETS, 0);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
  return RUN_ALL_TESTS();
}
