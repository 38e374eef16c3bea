// The portrait layout: for every stage of every shipped level, on a 9:16 phone, a tall phone
// with a safe area and a 3:4 tablet, the screen's parts lie on screen and never overlap; and
// the built scene puts the picture and the board where the layout says, with square cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/core/GlobalValues.h"
#include "game/home/GoLoading.h"
#include "game/level/GameController.h"
#include "game/leveldata/LevelAssets.h"
#include "game/scenes/GamePlayLayout.h"
#include "game/scenes/GamePlayScene.h"
#include "tests/support/GameFixture.h"

using namespace loom;
using engine::Rect;

namespace {

struct Device {
  const char* name;
  engine::Vec2 screen;
  Rect safe;
};
const Device kDevices[] = {
    {"1080x1920", {1080, 1920}, {0, 0, 1080, 1920}},
    {"1080x2340 notch", {1080, 2340}, {0, 66, 1080, 2340 - 66 - 138}},
    {"1536x2048", {1536, 2048}, {0, 0, 1536, 2048}},
};

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
}
bool Inside(const Rect& inner, const Rect& outer) {
  const float e = 0.5f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.right() <= outer.right() + e &&
         inner.top() <= outer.top() + e;
}

GamePlayLayout::Input InputFor(const LevelAssets& level, const Device& d) {
  return GamePlayLayout::ForLevel(level, d.screen, d.safe);
}

class GamePlayLayoutTest : public loomtest::GameFixture {};

TEST_F(GamePlayLayoutTest, EveryStageOfEveryLevelFitsWithoutOverlap) {
  int checked = 0;
  for (int n = 1; n <= GlobalValues::totalLevels; ++n) {
    auto level = LevelAssets::Load(n);
    ASSERT_TRUE(level) << n;
    for (const Device& d : kDevices) {
      const GamePlayLayout L = GamePlayLayout::Compute(InputFor(*level, d));
      const Rect screen{0, 0, d.screen.x, d.screen.y};
      // Square cells at the picture's true aspect, and every band fits the frame.
      EXPECT_NEAR(L.picture.width / GamePlayLayout::kPictureColumns, L.picture.height / L.windowRows, 1e-3);
      EXPECT_GE(L.cell, 1);
      for (int rows : level->Slices) EXPECT_LE(rows, L.windowRows);
      for (int s = 0; s < level->StageCount(); ++s) {
        const StageData& st = level->Stages[static_cast<std::size_t>(s)];
        std::vector<std::pair<std::string, Rect>> parts = {
            {"top bar", L.topBar},   {"picture", L.pictureFrame}, {"extra row", L.extraRow},
            {"deck", L.deck},        {"board", L.BoardRect(st.Width, st.Height)},
            {"booster bar", L.boosterBar}, {"banner", L.banner}};
        if (st.HasTutorial()) parts.push_back({"hint", L.hint});
        const std::string where = "level " + std::to_string(n) + " stage " + std::to_string(s) + " " + d.name;
        for (std::size_t i = 0; i < parts.size(); ++i) {
          EXPECT_TRUE(Inside(parts[i].second, screen)) << parts[i].first << " off screen, " << where;
          // Controls and the game stay inside the safe area; only the banner may use the edge.
          if (parts[i].first != "banner") {
            EXPECT_TRUE(Inside(parts[i].second, d.safe)) << parts[i].first << " outside the safe area, " << where;
          }
          for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i].second, parts[j].second))
                << parts[i].first << " overlaps " << parts[j].first << ", " << where;
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// The built scene: picture cells where the layout's window is, square on screen, and the
// first stage's cells inside the layout's board.
TEST_F(GamePlayLayoutTest, SceneFollowsTheLayout) {
  GoLoading::isFirstTime = false;
  for (const Device& d : kDevices) {
    engine::Loop::Reset();
    engine::Screen::SetSize(static_cast<int>(d.screen.x), static_cast<int>(d.screen.y));
    engine::Screen::SetSafeArea(d.safe);
    GlobalValues::SetLevel(24);  // four stages of eight rows on 6×7 to 7×8 boards
    GameController* c = BuildGamePlayScene();
    ASSERT_TRUE(c && c->levelAssets) << d.name;
    engine::Loop::StepSeconds(1.5f);
    auto level = LevelAssets::Load(24);
    const GamePlayLayout L = GamePlayLayout::Compute(InputFor(*level, d));
    engine::Camera* cam = engine::Camera::primary();
    ASSERT_NE(cam, nullptr);
    engine::Node* base = c->BaseParent();
    auto at = [&](int p) {
      engine::Vec3 s = cam->ToScreen(base->child(p)->transform().position());
      return engine::Vec2{s.x, s.y};
    };
    // Row 7 is stage 0's lowest row, row 0 its top; both in the window.
    const int rows = level->Slices[0];
    for (int p : {0, 31, (rows - 1) * 32, rows * 32 - 1}) {
      engine::Vec2 s = at(p);
      EXPECT_TRUE(L.picture.Contains(s)) << d.name << " pixel " << p << " at " << s.x << "," << s.y;
      EXPECT_TRUE(base->child(p)->shownInTree()) << p;
    }
    EXPECT_FALSE(base->child(rows * 32)->shownInTree()) << "the next band waits below the frame";
    const engine::Vec2 a = at(0), right = at(1), below = at(32);
    EXPECT_NEAR(right.x - a.x, L.cell, 0.05f) << d.name;
    EXPECT_NEAR(a.y - below.y, L.cell, 0.05f) << d.name;
    EXPECT_NEAR(right.y, a.y, 0.05f) << d.name;
    engine::Node* board = c->CurrentStageBoard();
    const Rect boardRect = L.BoardRect(level->Stages[0].Width, level->Stages[0].Height);
    for (int i = 0; i < board->childCount(); ++i) {
      engine::Vec3 s = cam->ToScreen(board->child(i)->transform().position());
      EXPECT_TRUE(boardRect.Contains({s.x, s.y})) << d.name << " cell " << i;
    }
  }
}

}  // namespace
