/*
 * Renders one offscreen frame with several motion behaviours running together, then checks it.
 * Each animated node stays hidden while its behaviour is added and configured, and is shown
 * afterwards, so the motion starts with its final settings. One second of game time then runs
 * before the capture, and the expectations read both the captured pixels and the live nodes.
 */
#include <cstdlib>
#include <tuple>

#include "FxFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/ui/fx/CurvedWordline.h"
#include "game/ui/fx/FloatingAnimation.h"
#include "game/ui/fx/RotateSelf.h"
#include "game/ui/fx/StarAnimations.h"
#include "game/ui/fx/scaleAnimation.h"
#include "tests/support/Pixels.h"

using namespace engine;
using namespace loom;

namespace {

using loomtest::PixelAt;

class DemoShotTest : public FxFixture {};

// A small screen with the behaviours at work: a curved title, a pulsing button, a floating coin
// with a slow ray behind it and twinkling stars. LOOM_FX_SHOT=path keeps the picture.
TEST_F(DemoShotTest, DrawsTheMotionDemo) {
  ASSERT_TRUE(Graphics::OpenOffscreen({1080, 1920, 1}));
  // The stars pick random places, so a fixed seed gives the same picture on each run.
  Random::Seed(11);
  Node* bg = ui::Fill("Backdrop", canvasNode);
  bg->Add<Image>();
  bg->Add<GradientEffect>()->SetColors(Color::Hex(0x5B46A8), Color::Hex(0x22184A));

  Node* sky = ui::Rect("Sky", canvasNode, {0.5f, 0.5f}, {0, 300}, {1000, 900});
  for (int i = 0; i < 12; ++i) {
    Node* star = ui::Rect("Star", sky, {0.5f, 0.5f}, {0, 0}, {70, 70});
    // Hidden by hand, as Hidden() does for the other nodes, until the image and the animation are
    // both in place.
    star->SetShown(false);
    auto* img = star->Add<Image>();
    img->SetSprite(UiShapes::Glow(Color::Hex(0xFFF3B0)));
    img->SetColor(Color::White().WithAlpha(0));
    star->Add<StarAnimations>();
    star->SetShown(true);
  }

  Node* titleNode = Hidden("Title", {0, 560}, {1000, 200});
  Text* title = titleNode->Add<Text>();
  title->SetText("Weave the Picture");
  title->SetFontSize(110);
  title->SetFontWeight(FontWeight::Black);
  title->SetColor(Color::Hex(0xFFE27A));
  title->SetTakesTaps(false);
  ui::Outlined(title, Color::Hex(0x8A1744), 8);
  auto* curve = titleNode->Add<CurvedWordline>();
  curve->curveRadius = -900;  // ends lowered: an arch
  titleNode->SetShown(true);

  Node* ray = Hidden("Ray", {0, 60}, {620, 620});
  ray->Add<Image>()->SetSprite(UiShapes::Glow(Color::Hex(0xFFD36B).WithAlpha(0.6f)));
  ray->Add<RotateSelf>();
  ray->SetShown(true);
  ShapeStyle coinStyle = ShapeStyle::Gradient(Color::Hex(0xFFE27A), Color::Hex(0xF5A623));
  coinStyle.outline = 10;
  coinStyle.outlineColor = Color::Hex(0xB8741A);
  coinStyle.gloss = 1;
  Node* coin = Hidden("Coin", {0, 60}, {260, 260});
  coin->Add<Image>()->SetSprite(UiShapes::Circle(260, coinStyle));
  coin->Add<FloatingAnimation>()->floatDistance = 60;
  coin->SetShown(true);

  Node* play = Hidden("Play", {0, -520}, {460, 170});
  ShapeStyle pill = ShapeStyle::Gradient(Color::Hex(0x9BE15D), Color::Hex(0x3DB24B));
  pill.gloss = 0.9f;
  pill.bevel = 0.5f;
  pill.outline = 6;
  pill.outlineColor = Color::Hex(0x23823A);
  ui::NineSliced(play, UiShapes::RoundedRect(70, pill));
  play->Add<Button>();
  Text* label = ui::Label(play, "Label", "Play", 80, Color::White(), {0, 4}, {420, 150}, FontWeight::Black);
  ui::Outlined(label, Color::Hex(0x23823A), 5);
  auto* pulse = play->Add<scaleAnimation>();
  pulse->unitScale = 1.08f;
  play->SetShown(true);

  Loop::StepSeconds(1.f, 0.05f);  // coin halfway up, button mid-pulse, stars lit
  auto img = Graphics::Capture();
  ASSERT_TRUE(img);
  // Saved before the expectations below, so the picture is there to look at even when one of them
  // fails.
  if (const char* shot = std::getenv("LOOM_FX_SHOT")) Png::Save(*img, shot);

  // The coin has floated 30 units up; its lower half is drawn in gold there.
  EXPECT_NEAR(Rt(coin)->anchoredPosition().y, 90, 0.5f);
  // The screen's centre is (540, 960) and the coin's centre is now 90 above it. Going 60 down
  // gives y 990, well inside the coin's radius of 130 and clear of its outline.
  Color coinLow = PixelAt(*img, 540, 960 + 90 - 60);
  EXPECT_GT(coinLow.r, 0.85f);
  EXPECT_LT(coinLow.b, 0.5f);
  EXPECT_GT(Rt(play)->localScale().x, 1.03f);
  // The arch: the title's first letter sits lower than its middle.
  const TextRect b = title->glyphMesh().bounds;
  // OffsetAt takes a position and the two ends of the text: at the left end the drop must pass 50
  // units, in the exact middle it is zero.
  EXPECT_LT(curve->OffsetAt(b.x0, b.x0, b.x1), -50);
  EXPECT_EQ(curve->OffsetAt((b.x0 + b.x1) / 2, b.x0, b.x1), 0);
}

}  // namespace
