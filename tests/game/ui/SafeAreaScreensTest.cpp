// Every scene and panel keeps its buttons inside the safe area and on the screen, on a tall
// phone, a notched phone and a tablet, and follows a safe area that changes mid-level.
#include <functional>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GlobalValues.h"
#include "game/home/ShopHandler.h"
#include "game/level/GameController.h"
#include "game/leveldata/LevelAssets.h"
#include "game/scenes/GamePlayLayout.h"
#include "game/settings/SettingPanelGameplay.h"
#include "game/ui/fx/SafeAreaAudit.h"
#include "game/ui/fx/SafeAreaDetection.h"
#include "game/ui/fx/SafeAreaPanel.h"
#include "game/ui/gameplay/GamePlayUI.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/support/ScreenTour.h"

using namespace loom;
using engine::Loop;
using engine::Rect;

namespace {

using Device = loomtest::ScreenDevice;
const auto& kDevices = loomtest::kScreenDevices;

// Runs each test once per device. A test starts its scene itself, after SetUp has put the device's
// size and safe area in place, so the first layout is already made for that device.
class SafeAreaScreensTest : public loomtest::HomeFixture, public ::testing::WithParamInterface<Device> {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    const Device& d = GetParam();
    engine::Screen::SetSize(d.width, d.height);
    engine::Screen::SetSafeArea(d.safe);
  }
  // Every shown button of `where` lies inside the safe area and the screen.
  static void ExpectInside(const std::string& where) {
    // The count guards against an empty pass: with no button on show, nothing could lie outside
    // and the second check would hold for a screen that never opened.
    int checked = 0;
    const auto outside = ControlsOutsideSafeArea(1, &checked);
    EXPECT_GT(checked, 0) << where << ": no buttons shown";
    EXPECT_TRUE(outside.empty()) << GetParam().name << ", " << where << ": "
                                 << DescribeControlsOutsideSafeArea();
  }
  static void Press(const std::string& name) { loomtest::PressNamed(name); }
  // The ASSERT ends only this helper, not the calling test, which carries on after a failure here.
  void EnterLevel(int level) {
    ColdStart(level);
    engine::Scenes::LoadNow("GamePlay");
    RunUntilOverlayGone();
    ASSERT_NE(GamePlayUI::instance, nullptr);
  }
};

TEST_P(SafeAreaScreensTest, HomeAndEveryNavigatorPanel) {
  ColdStart(20);
  ASSERT_EQ(SceneName(), "Home");
  ExpectInside("home");
  // Both functions step the loop themselves, so a panel is laid out when open returns and gone
  // when close returns.
  struct Screen {
    const char* name;
    std::function<void()> open, close;
  };
  // The type is captured by value because the returned function outlives the parameter t.
  auto show = [](PanelType t) { return [t] { Show(t); }; };
  auto hide = [] { GenericUI::hideActivePanel(); Loop::StepSeconds(1); };
  // The languages panel is reached through the settings panel, by pressing its button, so that
  // entry depends on the settings panel opening properly.
  const Screen screens[] = {
      {"settings", show(PanelType::Settings), hide},
      {"languages", [] { Show(PanelType::Settings); Press("LanguageButton"); },
       [] { GenericUI::instance->hideActivePanel(); Loop::StepSeconds(1); }},
      {"spin wheel", show(PanelType::Spin), hide},
      {"challenges", show(PanelType::Challenge), hide},
      {"hourly reward", show(PanelType::hourlyReward), hide},
      {"shop", [] { ShopHandler::instance->OpenShopPanel(); Loop::StepSeconds(1); },
       [] { ShopHandler::instance->CloseShopPanel(); Loop::StepSeconds(1); }},
      {"daily reward", show(PanelType::DailyReward), hide},
      {"missions", show(PanelType::Missions), hide},
      {"rate", show(PanelType::Rate), hide},
      {"exit", show(PanelType::Exit), hide},
      {"consent", [] { GenericUI::openConsent(); Loop::Step(); },
       [] { GenericUI::instance->consentPopUp->SetShown(false); Loop::Step(); }},
  };
  // The check looks at whichever buttons are shown, so each panel has to be closed before the next
  // opens; one left open would be measured under the next name.
  for (const Screen& s : screens) {
    s.open();
    ExpectInside(s.name);
    s.close();
  }
  EXPECT_EQ(engine::FindNode("LanguageSelection"), nullptr) << "closed with its panel";
}

TEST_P(SafeAreaScreensTest, LevelAndItsPanels) {
  EnterLevel(10);
  loomtest::TourLevelTenPanels([](const std::string& name) {
    if (name != "win celebration") ExpectInside(name);  // no control until the reward shows
  });
}

// A safe area that changes mid-level (a notch reported late, a rotation and back) moves the
// bars with the camera: the board stays where a fresh layout for the new area puts it.
TEST_P(SafeAreaScreensTest, MidLevelChangeRefitsTheCameraAndTheBars) {
  // The wait lets the level's opening finish, so that the positions read below belong to a board
  // at rest.
  EnterLevel(24);
  Loop::StepSeconds(1.5f);
  const Device& d = GetParam();
  const float h = static_cast<float>(d.height);
  // y counts from the bottom edge. On a screen 2000 high the first area starts at 60 and ends at
  // 60 + 1760 = 1820, leaving 180 free above. The second pass goes back to the device's own area,
  // so the way back is tested as well.
  for (Rect next : {Rect{0, 0.03f * h, static_cast<float>(d.width), 0.88f * h}, d.safe}) {
    engine::Screen::SetSafeArea(next);
    // The change is noticed while frames run, not inside SetSafeArea, so positions are read only
    // after two of them.
    Loop::StepFrames(2);
    const std::string where = "after a change to y " + std::to_string(next.y) + " h " + std::to_string(next.height);
    ExpectInside(where);
    auto level = LevelAssets::Load(24);
    // The expected values come from a layout computed afresh for the new area, so a live refit
    // that drifts from a first layout shows up.
    const GamePlayLayout L = GamePlayLayout::Compute(GamePlayLayout::ForLevel(*level, engine::Screen::size(), next));
    engine::Camera* cam = engine::Camera::primary();
    ASSERT_NE(cam, nullptr);
    EXPECT_NEAR(cam->size(), L.cameraSize, 1e-3f) << where;
    // The viewport is a fraction of the screen height, so an area starting at 0.03 of the height
    // expects 0.03 here.
    EXPECT_NEAR(cam->viewport().y, next.y / h, 1e-4f) << where;
    engine::Node* board = GameController::instance->CurrentStageBoard();
    const Rect boardRect = L.BoardRect(level->Stages[0].Width, level->Stages[0].Height);
    for (int i = 0; i < board->childCount(); ++i) {
      // Projecting each cell through the camera ties the two together: a camera that moved without
      // matching the board's rectangle would put cells outside it.
      engine::Vec3 s = cam->ToScreen(board->child(i)->transform().position());
      EXPECT_TRUE(boardRect.Contains({s.x, s.y})) << where << " cell " << i;
    }
    // The top bar hangs from the new safe area's top edge.
    const Rect bar = engine::FindNode("TopBar")->transformAs<engine::BoxTransform>()->ScreenBounds();
    EXPECT_NEAR(bar.y + bar.height, next.y + next.height, 1.5f) << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, SafeAreaScreensTest, ::testing::ValuesIn(kDevices),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so a space in a device name has to be replaced.
                           std::string n = info.param.name;
                           for (char& c : n) if (c == ' ') c = '_';
                           return n;
                         });

}  // namespace
