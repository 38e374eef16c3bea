/*
 * Checks how GenericUI opens, swaps and closes panels on the home screen, and what the back key
 * does in each state. The tests follow two pieces of shared state, GenericUI::currPanel and
 * GlobalValues::isGamePause, next to each panel's visibility, position and scale. Animations
 * advance with the loop steps a test asks for, so a panel can be read at its start, partway
 * through and at rest. The last tests cover the bottom bar's height and the home buttons.
 */
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/shell/Toast.h"
#include "tests/game/home/HomeFixture.h"

using namespace loom;
using engine::Loop;

namespace {

// The home screen after a cold start, with the loading overlay gone.
class NavigatorTest : public loomtest::HomeFixture {
 protected:
  // Scenes are registered in the base SetUp, so it has to run before the cold start. Every test
  // then begins on Home with no current panel.
  void SetUp() override {
    HomeFixture::SetUp();
    ColdStart(5);
    ASSERT_EQ(SceneName(), "Home");
    ASSERT_EQ(GenericUI::currPanel.get(), nullptr);
  }
  static bool Active(engine::BoxTransform* panel) { return panel->node()->shown(); }
  static float X(engine::BoxTransform* panel) { return panel->anchoredPosition().x; }
};

// With nothing open the back key brings up the exit panel; pressed again there, it quits instead
// of closing the panel.
TEST_F(NavigatorTest, BackKeyOpensExitWithThePopAndQuitsOnTheSecondPress) {
  engine::BoxTransform* exit = Panel(PanelType::Exit);
  BackKey();
  EXPECT_EQ(GenericUI::currPanel.get(), exit);
  EXPECT_TRUE(Active(exit));
  EXPECT_TRUE(GlobalValues::isGamePause);
  // BackKey steps one frame itself, so the pop has barely begun here.
  EXPECT_LT(Content(exit).localScale().x, 0.5f);  // popping up from 0
  Loop::StepSeconds(0.75f);
  EXPECT_NEAR(Content(exit).localScale().x, 1, 1e-4);
  EXPECT_NEAR(exit->node()->Get<engine::Image>()->alpha(), 0.9f, 1e-3);
  EXPECT_EQ(app->quitCalls, 0);
  BackKey();
  EXPECT_EQ(app->quitCalls, 1);
}

TEST_F(NavigatorTest, BackKeyClosesAPopPanelWithTheScaleDown) {
  engine::BoxTransform* settings = Panel(PanelType::Settings);
  Show(PanelType::Settings);
  BackKey();
  // The pause ends with the key press, while the panel stays current until its closing animation
  // is over.
  EXPECT_FALSE(GlobalValues::isGamePause);
  EXPECT_EQ(GenericUI::currPanel.get(), settings);  // until the close has played
  Loop::StepSeconds(0.6f);
  EXPECT_LT(Content(settings).localScale().x, 0.8f);
  Loop::StepSeconds(0.2f);
  EXPECT_FALSE(Active(settings));
  EXPECT_EQ(GenericUI::currPanel.get(), nullptr);
  // Scale and alpha are back at 1 once the panel is hidden, so the shrunken state is not carried
  // into the next opening.
  EXPECT_NEAR(Content(settings).localScale().x, 1, 1e-4);
  EXPECT_EQ(settings->node()->Get<engine::Image>()->color().a, 1);
}

TEST_F(NavigatorTest, OpeningWhileAPanelIsOpenSlidesOrSnaps) {
  struct Case {
    PanelType first, second;
    // When false, the first panel is still visible right after the second is opened and leaves
    // during the slide.
    bool firstSnapsAway;  // hidden at once, without a slide
  };
  for (Case c : {Case{PanelType::Challenge, PanelType::Settings, false},
                 Case{PanelType::Settings, PanelType::Rate, false},
                 Case{PanelType::Settings, PanelType::Spin, true},
                 Case{PanelType::hourlyReward, PanelType::Challenge, false}}) {
    SCOPED_TRACE(static_cast<int>(c.second));
    engine::BoxTransform* first = Panel(c.first);
    engine::BoxTransform* second = Panel(c.second);
    Show(c.first);
    // No step follows this call, so the checks below see the starting state: the second panel is
    // already current but still one panel width to the right.
    GenericUI::showPanel(c.second);
    EXPECT_EQ(GenericUI::currPanel.get(), second);
    EXPECT_NEAR(X(second), second->rect().width, 1);  // just off the right edge
    EXPECT_NEAR(Content(second).localScale().x, 1, 1e-4);  // a slide, no pop
    EXPECT_EQ(Active(first), !c.firstSnapsAway);
    Loop::StepSeconds(0.45f);
    EXPECT_NEAR(X(second), 0, 1e-3);
    EXPECT_FALSE(Active(first));
    // The panel that left is put back at 0, ready to be shown again in place.
    EXPECT_NEAR(X(first), 0, 1e-3);
    EXPECT_TRUE(GlobalValues::isGamePause);  // the panel that slid in still pauses
    // Closes the panel without an animation, so the next case starts with none open.
    GenericUI::setPanelFalse(c.second);
    EXPECT_EQ(GenericUI::currPanel.get(), nullptr);
  }
}

TEST_F(NavigatorTest, BackKeyClosesTheShopFirstThenTheCurrentPanel) {
  engine::BoxTransform* shop = Panel(PanelType::Shop);
  engine::BoxTransform* settings = Panel(PanelType::Settings);
  GenericUI::showPanel(PanelType::Settings);
  // The shop is laid over the settings through openPanelSlide, not showPanel; the settings panel
  // is still the current one after the shop has gone.
  GenericUI::instance->openPanelSlide(shop);
  Loop::StepSeconds(0.8f);
  BackKey();
  Loop::StepSeconds(0.45f);
  EXPECT_FALSE(Active(shop));
  EXPECT_TRUE(Active(settings));
  EXPECT_EQ(GenericUI::currPanel.get(), settings);
  BackKey();
  Loop::StepSeconds(0.8f);
  EXPECT_EQ(GenericUI::currPanel.get(), nullptr);
}

TEST_F(NavigatorTest, SlidePanelsCloseWithTheBackKeySlidingLeft) {
  engine::BoxTransform* spin = Panel(PanelType::Spin);
  GenericUI::showPanel(PanelType::Spin);
  Loop::StepSeconds(0.45f);
  BackKey();
  Loop::StepSeconds(0.2f);
  // Partway through the close the offset is negative: the panel leaves to the left, whereas one
  // sliding in starts on the right.
  EXPECT_LT(X(spin), -1);
  Loop::StepSeconds(0.25f);
  EXPECT_FALSE(Active(spin));
  EXPECT_EQ(GenericUI::currPanel.get(), nullptr);
  EXPECT_FALSE(GlobalValues::isGamePause);
}

TEST_F(NavigatorTest, IgnoredKindsAndUnknownValuesOpenNothing) {
  // kPanelSlots is the first value past the slots and -1 lies below them, so both ends of the
  // range are tried along with the ignored kinds.
  for (int v : {0, 5, kPanelSlots, 42, -1}) {
    SCOPED_TRACE(v);
    GenericUI::showPanel(static_cast<PanelType>(v));
    GenericUI::hidePanel(static_cast<PanelType>(v));
    EXPECT_EQ(GenericUI::currPanel.get(), nullptr);
  }
  // A panel could be shown without becoming current, so the visibility of every slot is checked
  // too.
  for (int i = 0; i < kPanelSlots; ++i) EXPECT_FALSE(Active(GenericUI::instance->PanelAt(i)));
}

TEST_F(NavigatorTest, ASceneLoadHidesTheOpenPanelAtOnce) {
  engine::BoxTransform* settings = Panel(PanelType::Settings);
  GenericUI::showPanel(PanelType::Settings);
  // The load comes while the panel is still opening.
  Loop::StepSeconds(0.2f);
  engine::Scenes::Load("GamePlay");
  Loop::Step();
  EXPECT_FALSE(Active(settings));
  EXPECT_EQ(GenericUI::currPanel.get(), nullptr);
  // A further second gives any animation left over from the opening time to run; it must not bring
  // the panel back.
  Loop::StepSeconds(1);
  EXPECT_FALSE(Active(settings));
}

TEST_F(NavigatorTest, BackKeyWaitsWhileTheLoadingOverlayCoversTheScreen) {
  GenericUI::loadHome();
  Loop::StepFrames(2);
  // Without the overlay up, the ignored key press below would prove nothing.
  ASSERT_TRUE(OverlayActive());
  BackKey();
  EXPECT_EQ(GenericUI::currPanel.get(), nullptr);
  RunUntilOverlayGone();
  // The same key on the same screen now opens the exit panel, so it was the overlay that held it
  // back.
  BackKey();
  EXPECT_EQ(GenericUI::currPanel.get(), Panel(PanelType::Exit));
}

TEST_F(NavigatorTest, BottomBarFollowsTheBanner) {
  struct Case {
    bool banner;
    float bottom, buttons;
  };
  HomeUI* home = HomeUI::instance.get();
  // The banner lifts both heights by 150, from 250 to 400 and from 300 to 450. The second case
  // starts from the raised bar, so it also tests the way back down.
  for (Case c : {Case{true, 400, 450}, Case{false, 250, 300}}) {
    home->bannerStatusUpdateThings(c.banner, true);
    Loop::StepSeconds(0.75f);
    EXPECT_NEAR(home->bottomBG->sizeOffset().y, c.bottom, 1e-3);
    EXPECT_NEAR(home->homeBtnBG->sizeOffset().y, c.buttons, 1e-3);
  }
}

TEST_F(NavigatorTest, HomeButtonsAndSharedServices) {
  HomeUI* home = HomeUI::instance.get();
  // The shop button opens the shop, whatever the coins; the shortage notice stays a toast.
  home->openShopPanel();
  Loop::StepSeconds(0.45f);
  engine::BoxTransform* shop = Panel(PanelType::Shop);
  EXPECT_TRUE(Active(shop));
  EXPECT_NEAR(shop->worldCorners()[0].x, 0, 1);
  EXPECT_FALSE(Toast::instance->IsVisible());
  BackKey();  // the back key closes the shop first
  Loop::StepSeconds(0.45f);
  EXPECT_FALSE(Active(shop));
  // Despite its name, this call raises the shortage notice, while the method of the same name on
  // HomeUI opens the shop.
  GenericUI::openShopPanel();
  EXPECT_EQ(Toast::instance->_text->text(), "Not Enough Coins");
  home->openSkinsPanel();
  EXPECT_EQ(GenericUI::currPanel.get(), Panel(PanelType::Skins));
  GenericUI::hidePanel(PanelType::Skins);
  Loop::StepSeconds(0.45f);
  EXPECT_FALSE(Active(Panel(PanelType::Skins)));
  GenericUI::openPrivacyPolicy();  // no address set: a warning, nothing opened
  EXPECT_TRUE(browser->opened.empty());
  engine::AppConfig config;
  config.privacyPolicyUrl = "https://example.test/privacy.html";
  config.termsUrl = "https://example.test/terms.html";
  engine::AppConfig::Set(config);
  GenericUI::openPrivacyPolicy();
  GenericUI::openTermsOfUse();
  // The list holds exactly two entries in call order, so the earlier call without an address added
  // nothing.
  EXPECT_EQ(browser->opened, (std::vector<std::string>{config.privacyPolicyUrl, config.termsUrl}));
  // Play leaves the home scene, so it comes after all the checks that need the home screen.
  home->OnPlayButtonClicked();
  Loop::Step();
  EXPECT_EQ(SceneName(), "GamePlay");
}

}  // namespace
