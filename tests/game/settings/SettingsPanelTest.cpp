/*
 * Drives the settings panels of the home and gameplay scenes by pressing their buttons by node
 * name, then checks the panel's sprites and labels together with the stored settings, the sound
 * service and the pause flag behind them. A test first starts the game and opens a panel, and only
 * then looks up nodes, since the panels belong to the loaded scene. Press runs one frame after the
 * click, enough for immediate changes; animated openings and closings need further stepped seconds
 * before their end state can be checked. The gameplay tests reuse the same lookup helpers on a
 * scene loaded at a chosen level.
 */
#include <string>

#include "engine/services/FakeApplication.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/audio/SFXManager.h"
#include "game/core/RC_Handler.h"
#include "game/i18n/Localization.h"
#include "game/scenes/GameIcons.h"
#include "game/settings/SettingPanel.h"
#include "game/settings/SettingPanelGameplay.h"
#include "tests/game/home/HomeFixture.h"

using namespace loom;
using engine::Loop;

namespace {

class SettingsPanelTest : public loomtest::HomeFixture {
 protected:
  static SettingPanel* HomePanel() {
    return engine::FindFirst<SettingPanel>(true);
  }
  // `name` may be a path below a named node: "LanguageSelection/Content/CloseButton".
  static engine::Node* Find(const std::string& name, bool hidden = false) {
    // Only the part before the first slash is looked up by name; the rest goes to FindChild as one
    // path. "SettingsPanel/Content/Ribbon/Title" finds SettingsPanel, then "Content/Ribbon/Title"
    // below it. Without a slash, substr(0, npos) keeps the whole name.
    const auto slash = name.find('/');
    engine::Node* n = engine::FindNode(name.substr(0, slash), hidden);
    if (!n || slash == std::string::npos) return n;
    engine::Transform* t = n->transform().FindChild(name.substr(slash + 1));
    return t ? t->node() : nullptr;
  }
  // The ASSERTs leave only this helper, so the calling test runs on after a failed press. The
  // named node itself must carry the Button.
  static void Press(const std::string& name) {
    engine::Node* n = Find(name);
    ASSERT_NE(n, nullptr) << name;
    ASSERT_TRUE(n->Get<engine::Button>()->Press()) << name;
    Loop::Step();
  }
  // A missing node or label gives an empty string, so the caller's comparison fails instead of
  // dereferencing null.
  static std::string Text(const std::string& name) {
    engine::Node* n = Find(name, true);
    auto* t = n ? n->GetBelow<engine::Text>(true) : nullptr;
    return t ? t->text() : "";
  }
};

TEST_F(SettingsPanelTest, FreshInstallSelectsEnglishInViewAndArabicRelaysAtOnce) {
  ColdStart(5);
  Show(PanelType::Settings);
  SettingPanel* panel = HomePanel();
  // Fatal because cells 0 and 1 are indexed below.
  ASSERT_EQ(panel->languageCells.size(), 22u);
  EXPECT_EQ(panel->currLangCell.get(), panel->languageCells[0].get());
  Press("LanguageButton");
  Loop::StepSeconds(0.6f);
  EXPECT_NEAR(panel->languageselection->child(0)->transform().localScale().x, 1, 1e-3);
  EXPECT_NEAR(panel->languageScroller->scrollY(), 1, 1e-4);  // English, the first cell, on top

  Press("Language_Arabic");
  EXPECT_EQ(Localization::CurrentLanguage(), "Arabic");
  EXPECT_EQ(panel->currLangCell.get(), panel->languageCells[1].get());
  EXPECT_EQ(panel->languageCells[0]->CellBG->sprite(), panel->unSelectedCellBG.get());
  EXPECT_EQ(panel->languageCells[1]->CellBG->sprite(), panel->selectedCellBG.get());
  EXPECT_EQ(Text("SettingsPanel/Content/Ribbon/Title"), Localization::Instance()->translation("Settings"));
  EXPECT_EQ(Text("CurrentLanguage"), "العربية");
  // The same cell again changes only the highlight.
  Press("Language_Arabic");
  EXPECT_EQ(Localization::CurrentLanguage(), "Arabic");

  Press("LanguageSelection/Content/CloseButton");
  Loop::StepSeconds(0.6f);
  EXPECT_FALSE(panel->languageselection->shown());
}

TEST_F(SettingsPanelTest, TogglesSwitchTheStoredSettingAndTheSoundServiceAtOnce) {
  ColdStart(5);
  Show(PanelType::Settings);
  SettingPanel* panel = HomePanel();
  SFXManager* sfx = SFXManager::instance;
  EXPECT_EQ(panel->soundImg->sprite(), panel->on.get());
  Press("SoundButton");
  EXPECT_FALSE(SFXManager::Sound());
  // The service's flag has the opposite sense of the stored setting: Sound() false goes with mute
  // true.
  EXPECT_TRUE(sfx->_isSoundMute);
  EXPECT_EQ(panel->soundImg->sprite(), panel->off.get());
  EXPECT_TRUE(sfx->_bg.IsPlaying());  // the music plays on
  Press("MusicButton");
  EXPECT_FALSE(SFXManager::Music());
  EXPECT_FALSE(sfx->_bg.IsPlaying());
  Press("MusicButton");
  EXPECT_TRUE(sfx->_bg.IsPlaying());
  Press("VibrationButton");
  EXPECT_FALSE(SFXManager::Vibration());
  EXPECT_FALSE(sfx->_isVibrationOn);
  // Nothing on the desktop reads the notification setting, so it has no switch.
  EXPECT_EQ(engine::FindNode("NotificationButton", true), nullptr);
  EXPECT_EQ(panel->notificationImg.get(), nullptr);
}

// Full screen is offered where the platform has it (a browser); its switch shows what is,
// also when the page left full screen by its own means.
TEST_F(SettingsPanelTest, FullScreenRowOnlyWhereThePlatformOffersIt) {
  ColdStart(5);
  EXPECT_EQ(engine::FindNode("FullScreenButton", true), nullptr);  // the desktop's window

  TearDown();
  SetUp();
  // The offer is set after SetUp and before ColdStart, so it is already in place when the home
  // scene is built.
  auto& app = loomtest::Installed<engine::FakeApplication>();
  app.fullScreenOffered = true;
  ColdStart(5);
  Show(PanelType::Settings);
  EXPECT_EQ(Text("FullScreenButton"), "Full screen");
  auto* image = Find("FullScreenButton/Switch")->Get<engine::Image>();
  SettingPanel* panel = HomePanel();
  EXPECT_EQ(image->sprite(), panel->off.get());
  Press("FullScreenButton");
  EXPECT_TRUE(app.fullScreen);
  EXPECT_EQ(image->sprite(), panel->on.get());
  // Writing the field calls nothing in the panel, so the switch can follow only by reading the
  // state again during the next frame.
  app.fullScreen = false;  // the browser's Escape
  Loop::Step();
  EXPECT_EQ(image->sprite(), panel->off.get());
}

class GameplaySettingsTest : public SettingsPanelTest {
 protected:
  SettingPanelGameplay* Open(int level) {
    if (SceneName() != "GamePlay") ColdStart(1);
    // The level is set before the scene loads. EXPECT is used below because gtest's fatal
    // assertions need a function returning void; callers check the result for null.
    GlobalValues::SetLevel(level);
    engine::Scenes::Load("GamePlay");
    Loop::StepFrames(3);
    EXPECT_EQ(SceneName(), "GamePlay");
    Press("SettingsButton");
    return engine::FindFirst<SettingPanelGameplay>();
  }
};

TEST_F(GameplaySettingsTest, HomeButtonFromTheWinPanelLevelOn) {
  struct Case { int level; bool home; };
  // The second case sits exactly on the threshold, so it fails if the button appears only above
  // that level.
  for (Case c : {Case{3, false}, Case{RC_Handler::winPanelStartLevel, true}}) {
    SCOPED_TRACE(c.level);
    SettingPanelGameplay* panel = Open(c.level);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->homeBtn->shown(), c.home);
  }
}

TEST_F(GameplaySettingsTest, OpensPausedAnimatesAndClosesOnceForTwoPresses) {
  SettingPanelGameplay* panel = Open(4);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(GlobalValues::isGamePause);
  Loop::StepSeconds(1.2f);
  EXPECT_NEAR(panel->imageBG->alpha(), SettingPanelGameplay::kDimAlpha, 1e-3);
  EXPECT_NEAR(panel->SettingIcon->localAngles().z, 30, 0.5);
  for (int i = 0; i < panel->btnParent->childCount(); ++i)
    EXPECT_NEAR(panel->btnParent->child(i)->localPosition().x, SettingPanelGameplay::kShownX, 1e-2);

  Press("MusicToggle");
  EXPECT_FALSE(SFXManager::Music());
  // Here the music image is shown when music is off; the home panel swaps sprites instead.
  EXPECT_TRUE(panel->musicImg->node()->shown());
  EXPECT_FALSE(SFXManager::instance->_bg.IsPlaying());

  Press("ResumeButton");
  EXPECT_TRUE(panel->closingPanel);
  Loop::StepSeconds(0.3f);
  panel->closePanelAnimation();  // a second close while closing is ignored
  // The close ends between about 1.2 s (0.3 + 0.9) and 1.3 s after the press. Had the second call
  // at 0.3 s restarted it, the panel would still be shown at the last check.
  Loop::StepSeconds(0.9f);
  EXPECT_TRUE(panel->node()->shown());
  Loop::StepSeconds(0.1f);
  EXPECT_FALSE(panel->node()->shown());
  EXPECT_FALSE(GlobalValues::isGamePause);
  EXPECT_FALSE(panel->closingPanel);
}

}  // namespace
