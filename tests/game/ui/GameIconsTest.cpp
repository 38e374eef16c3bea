#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "game/scenes/GameIcons.h"

namespace {

using engine::Color;

// The panels tint the same rays differently: each tint is painted in its own colour.
TEST(GameIconsTest, RaysOfTheSameSizeKeepTheirOwnColour) {
  auto gold = loom::GameIcons::Rays(64, Color::Hex(0xFFD45A));
  auto pale = loom::GameIcons::Rays(64, Color::Hex(0xFFF2B0).WithAlpha(0.5f));
  ASSERT_TRUE(gold && pale);
  EXPECT_NE(gold, pale);
  EXPECT_EQ(loom::GameIcons::Rays(64, Color::Hex(0xFFD45A)), gold);
  // A pixel on the first ray, straight up from the centre.
  const auto* g = gold->texture()->image().At(32, 8);
  const auto* p = pale->texture()->image().At(32, 8);
  EXPECT_GT(g[3], 0);
  EXPECT_NE(g[2], p[2]);
}

}  // namespace
