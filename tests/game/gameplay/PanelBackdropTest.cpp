// The out-of-space offer and the fail panel cover the level cleanly: drawn on a level with its
// hint and picture frame showing, nothing of them shows around the card. LOOM_BACKDROP_SHOT=dir
// keeps the pictures.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/Png.h"
#include "engine/render/Screen.h"
#include "engine/ui/BoxTransform.h"
#include "game/core/GlobalValues.h"
#include "game/ui/gameplay/GamePlayUI.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/support/Pixels.h"

using namespace loom;
using engine::Loop;
using engine::Rect;

namespace {

constexpr int kWidth = 540, kHeight = 960;

class PanelBackdropTest : public loomtest::HomeFixture {
 protected:
  static Rect Bounds(engine::Node* n) { return n->transformAs<engine::BoxTransform>()->ScreenBounds(); }
  static Rect Union(Rect a, Rect b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.right(), b.right()) - x, std::max(a.top(), b.top()) - y};
  }
  // A node with all it holds: a card's shadow, ribbon and cross stand out of it.
  static Rect Extent(engine::Node* card) {
    Rect r = Bounds(card);
    for (int i = 0; i < card->childCount(); ++i) r = Union(r, Extent(card->child(i)));
    return r;
  }
  // Around the card (and the coin label, which stays over every panel) the screen shows only
  // the backdrop's smooth light: no edge of the level behind it.
  static void ExpectCleanAround(engine::Node* card, const std::string& what) {
    auto img = engine::Graphics::Capture();
    ASSERT_TRUE(img) << what;
    if (const char* dir = std::getenv("LOOM_BACKDROP_SHOT")) engine::Png::Save(*img, std::string(dir) + "/" + what + ".png");
    const Rect cardArea = Extent(card);
    const Rect coins = Extent(engine::FindNode("CoinLabel"));
    auto skip = [&](int x, int y) {
      for (const Rect& r : {cardArea, coins})
        if (x >= r.x - 4 && x <= r.right() + 4 && y >= r.y - 4 && y <= r.top() + 4) return true;
      return false;
    };
    int edges = 0, firstX = -1, firstY = -1;
    for (int y = 0; y + 1 < img->height; ++y)
      for (int x = 0; x + 1 < img->width; ++x) {
        if (skip(x, y) || skip(x + 1, y + 1)) continue;
        const engine::Color c = loomtest::PixelAt(*img, x, y);
        for (const engine::Color n : {loomtest::PixelAt(*img, x + 1, y), loomtest::PixelAt(*img, x, y + 1)}) {
          const float d = std::max({std::fabs(c.r - n.r), std::fabs(c.g - n.g), std::fabs(c.b - n.b)});
          if (d > 6 / 255.f) {
            if (edges++ == 0) firstX = x, firstY = y;
          }
        }
      }
    EXPECT_EQ(edges, 0) << what << ": the level shows around the card, first at (" << firstX << ", " << firstY << ")";
  }
};

TEST_F(PanelBackdropTest, OutOfSpaceAndFailPanelsCoverTheLevel) {
  engine::Screen::SetSize(kWidth, kHeight);
  ASSERT_TRUE(engine::Graphics::OpenOffscreen({kWidth, kHeight, 1}));
  ColdStart(1);  // level 1 plays at once, with its hint under the deck
  Loop::StepSeconds(1.5f);
  GamePlayUI* ui = GamePlayUI::instance;
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(engine::FindNode("HintPanel")) << "the hint shows on level 1";
  GlobalValues::SpaceOutAnim = true;  // as a full deck leaves it
  ui->showOutOfMovesPanel();
  Loop::StepSeconds(1.5f);
  ASSERT_TRUE(ui->outOfSpacePanel->node()->shownInTree());
  ExpectCleanAround(ui->outOfSpacePanel->node(), "outofspace");
  ui->closeOutofSpcaePnl();
  Loop::StepSeconds(1.5f);
  ASSERT_TRUE(ui->failPanel->shownInTree());
  ExpectCleanAround(engine::FindNode("FailCard"), "fail");
}

}  // namespace
