#include <gtest/gtest.h>

#include <filesystem>

#include "SamplePanel.h"
#include "UiFixture.h"
#include "engine/render/Graphics.h"
#include "tests/support/Pixels.h"

using namespace engine;

namespace {

using loomtest::PixelAt;

class SamplePanelTest : public UiFixture {};

}  // namespace

// Draws the sample panel offscreen. LOOM_UI_SHOT=path keeps the picture for a look.
TEST_F(SamplePanelTest, DrawsOffscreen) {
  ASSERT_TRUE(Graphics::OpenOffscreen({1080, 1920, 1}));
  sample::Build(canvasNode);
  Loop::Step();
  auto img = Graphics::Capture();
  ASSERT_TRUE(img);
  if (const char* shot = std::getenv("LOOM_UI_SHOT")) Png::Save(*img, shot);

  // The card's cream body under the body text's left, the coral ribbon, and the timer's
  // filled arc (its upper right) next to its empty track (upper left).
  Color card = PixelAt(*img, 540 - 420, 960 - 40 + 200);
  EXPECT_GT(card.r, 0.9f);
  EXPECT_GT(card.g, 0.85f);
  Color ribbon = PixelAt(*img, 540 - 330, 960 - 40 + 700 - 10);
  EXPECT_GT(ribbon.r, 0.8f);
  EXPECT_LT(ribbon.g, 0.6f);
  int tx = 540 - 250, ty = 960 - 40 - 420;
  Color filled = PixelAt(*img, tx + 60, ty + 60);
  Color track = PixelAt(*img, tx - 60, ty + 60);
  EXPECT_GT(filled.r, 0.9f);
  EXPECT_LT(filled.b, 0.5f);
  EXPECT_GT(track.b, 0.6f);
}
