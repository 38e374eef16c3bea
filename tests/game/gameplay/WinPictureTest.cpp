// The finished picture at the win: once the last stage is woven the frame shows every row of
// the picture with square cells inside the frame, and the celebration's close-up flies in from
// there and shows the whole picture at its aspect. Levels of one, two and three stages on a
// 9:16 phone, a notched tall phone and a 3:4 tablet.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Image.h"
#include "game/core/GlobalValues.h"
#include "game/home/GoLoading.h"
#include "game/level/GameController.h"
#include "game/level/PictureWindow.h"
#include "game/scenes/GamePlayLayout.h"
#include "game/scenes/GamePlayScene.h"
#include "game/ui/fx/CloseUpFlight.h"
#include "tests/support/GameFixture.h"

using namespace loom;
using engine::Rect;
using engine::Vec2;

namespace {

struct Device {
  const char* name;
  Vec2 screen;
  Rect safe;
};
const Device kDevices[] = {
    {"1080x1920", {1080, 1920}, {0, 0, 1080, 1920}},
    {"1080x2340 notch", {1080, 2340}, {0, 66, 1080, 2340 - 66 - 138}},
    {"1536x2048", {1536, 2048}, {0, 0, 1536, 2048}},
};

bool Inside(const Rect& inner, const Rect& outer, float e = 0.5f) {
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.right() <= outer.right() + e &&
         inner.top() <= outer.top() + e;
}

class WinPictureTest : public loomtest::GameFixture {
 protected:
  // Counts every band as woven, stage after stage, until the level completes.
  static void WeaveEveryStage(GameController* c) {
    for (int guard = 0; guard < 10 && !c->completed; ++guard) {
      const int stage = c->CurStage();
      c->SetPixels(c->TotalStagePixels);
      for (int f = 0; f < 200 && c->CurStage() == stage && !c->completed; ++f) engine::Loop::Step();
      if (!c->completed) engine::Loop::StepSeconds(1.2f);  // the board settles on the new band
    }
  }
};

TEST_F(WinPictureTest, TheWholePictureFillsTheFrameAndTheCloseUp) {
  for (int level : {1, 5, 20}) {
    for (const Device& d : kDevices) {
      TearDown();
      SetUp();
      GoLoading::isFirstTime = false;
      engine::Screen::SetSize(static_cast<int>(d.screen.x), static_cast<int>(d.screen.y));
      engine::Screen::SetSafeArea(d.safe);
      GlobalValues::SetLevel(level);
      const std::string where = "level " + std::to_string(level) + " " + d.name;
      GameController* c = BuildGamePlayScene();
      ASSERT_TRUE(c && c->levelAssets) << where;
      engine::Loop::StepSeconds(1.5f);
      const GamePlayLayout L = GamePlayLayout::Compute(GamePlayLayout::ForLevel(*c->levelAssets, d.screen, d.safe));
      const int rows = static_cast<int>(c->levelAssets->texture_Data.size()) / 32;
      auto* window = c->Board->parent()->Get<PictureWindow>();
      ASSERT_NE(window, nullptr);
      EXPECT_FALSE(window->showingWhole());

      WeaveEveryStage(c);
      ASSERT_TRUE(c->completed) << where;
      engine::Loop::StepSeconds(1.0f);  // the draw back is done; the win panel opens at 1.1 s
      EXPECT_FLOAT_EQ(window->wholeProgress(), 1) << where;
      engine::Camera* cam = engine::Camera::primary();
      engine::Node* base = c->BaseParent();
      auto at = [&](int p) {
        engine::Vec3 s = cam->ToScreen(base->child(p)->transform().position());
        return Vec2{s.x, s.y};
      };
      // Every row shows; the cells are square, as large as the frame's height allows.
      for (int p = 0; p < base->childCount(); ++p) ASSERT_TRUE(base->child(p)->shownInTree()) << where << " pixel " << p;
      const float cell = L.cell * static_cast<float>(L.windowRows) / static_cast<float>(rows);
      const Vec2 a = at(0), right = at(1), below = at(32);
      EXPECT_NEAR(right.x - a.x, cell, 0.05f) << where;
      EXPECT_NEAR(a.y - below.y, cell, 0.05f) << where;
      // The whole grid lies inside the frame's window, centred in it.
      const Rect whole = window->WholeScreenRect(*cam);
      EXPECT_NEAR(whole.width, 32 * cell, 0.1f) << where;
      EXPECT_NEAR(whole.height, rows * cell, 0.1f) << where;
      EXPECT_TRUE(Inside(whole, L.picture)) << where;
      EXPECT_NEAR(whole.center().x, L.picture.center().x, 0.5f) << where;
      EXPECT_NEAR(whole.center().y, L.picture.center().y, 0.5f) << where;
      for (int p : {0, 31, (rows - 1) * 32, rows * 32 - 1}) EXPECT_TRUE(whole.Contains(at(p))) << where << " " << p;
      // The frame closes in to the picture's width, keeping its sides.
      const float framePad = (L.pictureFrame.width - L.picture.width) / 2;
      const Vec2 frameSize = c->PrinterSprite->size();
      const engine::Transform& ft = c->PrinterSprite->node()->transform();
      const engine::Vec3 lo = cam->ToScreen(ft.PointToWorld({-frameSize.x / 2, -frameSize.y / 2, 0}));
      const engine::Vec3 hi = cam->ToScreen(ft.PointToWorld({frameSize.x / 2, frameSize.y / 2, 0}));
      EXPECT_NEAR(hi.x - lo.x, whole.width + 2 * framePad, 1.f) << where;
      EXPECT_NEAR(hi.y - lo.y, L.pictureFrame.height, 1.f) << where;

      // The close-up starts where the frame showed the picture, then rests showing all of it.
      ASSERT_TRUE(window->wholeOnScreen()) << where;
      const Rect from = *window->wholeOnScreen();
      engine::Node* closeUp = engine::FindNode("PictureCloseUp", true);
      ASSERT_NE(closeUp, nullptr);
      for (int f = 0; f < 30 && !closeUp->shownInTree(); ++f) engine::Loop::Step();
      ASSERT_TRUE(closeUp->shownInTree()) << where;
      const Rect first = closeUp->transformAs<engine::BoxTransform>()->ScreenBounds();
      EXPECT_NEAR(first.center().x, from.center().x, from.width * 0.05f) << where;
      EXPECT_NEAR(first.center().y, from.center().y, from.height * 0.1f) << where;
      EXPECT_NEAR(first.width, from.width, from.width * 0.1f) << where;
      engine::Loop::StepSeconds(1.0f);
      auto* rt = closeUp->transformAs<engine::BoxTransform>();
      auto* flight = closeUp->Get<CloseUpFlight>();
      EXPECT_NEAR(rt->size().x, flight->restSize.x, 0.01f) << where;
      EXPECT_NEAR(rt->size().x / rt->size().y, 32.f / rows, 1e-3f) << where;
      const Rect rest = rt->ScreenBounds();
      EXPECT_GT(rest.width, from.width) << where << ": a close-up is larger than the frame's picture";
      EXPECT_TRUE(Inside(rest, d.safe)) << where;
      const engine::Image* picture = closeUp->child(1)->Get<engine::Image>();
      ASSERT_TRUE(picture && picture->sprite()) << where;
      const auto& tex = picture->sprite()->texture();
      EXPECT_EQ(tex->width() * rows, tex->height() * 32) << where << ": every row of the picture";
    }
  }
}

}  // namespace
