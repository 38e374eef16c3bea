/*
 * Steps two generators with one seed in lockstep, expecting equal draws, an int range that
 * excludes its upper bound and an empty range that returns its bound.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"

using engine::Rng;

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirBounds) {
  Rng a(42), b(42);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int x = a.Range(3, 7);
    EXPECT_EQ(x, b.Range(3, 7));
    EXPECT_GE(x, 3);
    EXPECT_LE(x, 6);
    sawLow |= x == 3;
    sawHigh |= x == 6;
    float f = a.Range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  EXPECT_EQ(a.Range(5, 5), 5);
}
