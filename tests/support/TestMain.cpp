// The tests' main: headless SDL drivers and the source tree's assets unless the environment
// says otherwise, then GoogleTest.
#include <gtest/gtest.h>

#include "tests/support/HeadlessEnvironment.h"

// Leak reports from inside third-party libraries only (the sanitizer build reads this).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libSDL2\nleak:libSDL2_mixer\nleak:libSDL2_image\n"
         "leak:libdbus\nleak:libX11\nleak:libpulse\nleak:libasound\nleak:libcurl\n"
         "leak:libharfbuzz\nleak:libfreetype\n";
}

int main(int argc, char** argv) {
  loomtest::UseHeadlessEnvironment();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
