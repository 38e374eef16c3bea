// Every screen and panel the game builds, in every language, on a phone, a tall notched phone
// and a tablet: each shown text stays inside its box and the screen, never runs into another
// text or an icon, shrinks no further than its floor, and a row reads one language's digits.
// One case per language, so CTest runs them side by side.
#include <functional>
#include <set>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/home/GalleryPanel.h"
#include "game/home/HomeUI.h"
#include "game/quickweave/QuickWeave.h"
#include "game/quickweave/QuickWeaveRun.h"
#include "game/core/GlobalValues.h"
#include "game/home/ShopHandler.h"
#include "game/shell/CoinsManager.h"
#include "game/i18n/Languages.h"
#include "game/i18n/Localization.h"
#include "game/scenes/GameIcons.h"
#include "game/tools/AuthoringScene.h"
#include "game/ui/gameplay/GamePlayUI.h"
#include "tests/game/home/HomeFixture.h"
#include "tests/game/textfit/TextFitAudit.h"
#include "tests/support/ScreenTour.h"

using namespace loom;
using engine::Loop;

namespace {

bool IsIcon(const engine::Image& image) {
  static const std::set<const engine::Sprite*> icons = [] {
    std::set<const engine::Sprite*> s;
    for (int i = 0; i <= static_cast<int>(GameIcons::Icon::Chest); ++i)
      s.insert(GameIcons::Get(static_cast<GameIcons::Icon>(i)).get());
    return s;
  }();
  return icons.count(image.sprite()) > 0 || image.node()->name() == "AdMark";
}

class TextFit : public loomtest::HomeFixture, public ::testing::WithParamInterface<Languages> {
 protected:
  void Begin(const loomtest::ScreenDevice& d) {
    TearDown();
    SetUp();
    device_ = &d;
    engine::Screen::SetSize(d.width, d.height);
    engine::Screen::SetSafeArea(d.safe);
    engine::Store::Get().WriteString(Localization::LANGUAGE_PREF_KEY, std::string(LanguageName(GetParam())));
  }
  // The texts shown now, audited; `where` names the screen in the failures.
  void Check(const std::string& where) {
    loomtest::TextFitRules rules;
    rules.isIcon = IsIcon;
    const loomtest::TextFitReport report = loomtest::AuditTextFit(rules);
    EXPECT_GT(report.textsChecked, 0) << where << ": no text shown";
    for (const std::string& p : report.problems)
      ADD_FAILURE() << LanguageName(GetParam()) << " " << device_->name << " " << where << ": " << p;
  }
  void EnterLevel(int level) {
    ColdStart(level);
    if (SceneName() != "GamePlay") engine::Scenes::LoadNow("GamePlay");
    RunUntilOverlayGone();
    ASSERT_NE(GamePlayUI::instance, nullptr);
  }

  const loomtest::ScreenDevice* device_ = nullptr;
};

TEST_P(TextFit, HomeAndItsPanels) {
  for (const loomtest::ScreenDevice& d : loomtest::kScreenDevices) {
    Begin(d);
    // Every feature open, a free spin due and a mission to claim.
    engine::Store::Get().WriteInt("levelCompleteCount", 5);
    engine::Store::Get().WriteInt("lastAnimationLevel", 20);
    ColdStart(20);
    ASSERT_EQ(SceneName(), "Home");
    Loop::StepSeconds(0.6f);
    Check("home");
    // The feature names read in one size.
    std::set<float> sizes;
    for (const char* button : {"SpinButton", "ChallengeButton", "HourlyRewardButton", "ShopButton",
                               "DailyRewardButton", "MissionsButton"})
      sizes.insert(engine::FindNode(button)->transform().FindChild("Label")->node()->Get<engine::Text>()->layout().size);
    EXPECT_EQ(sizes.size(), 1u) << LanguageName(GetParam()) << " " << d.name << ": the home names in " << sizes.size() << " sizes";
    auto hide = [] { GenericUI::hideActivePanel(); Loop::StepSeconds(1); };
    Show(PanelType::Settings);
    Check("settings");
    loomtest::PressNamed("LanguageButton");
    Check("languages");
    GenericUI::instance->hideActivePanel();
    Loop::StepSeconds(1);
    for (auto [type, name] : {std::pair{PanelType::Skins, "skins"}, {PanelType::Challenge, "challenges"},
                              {PanelType::hourlyReward, "hourly reward"},
                              {PanelType::DailyReward, "daily reward"}, {PanelType::Rate, "rate"},
                              {PanelType::Exit, "exit"}}) {
      Show(type);
      Check(name);
      hide();
    }
    // The gallery with every picture woven, so every title shows: its end, its middle and its
    // start, then a picture opened with its day.
    GlobalValues::SetLevel(GlobalValues::totalLevels + 1);
    for (int level : {1, 15, 30}) engine::Store::Get().WriteInt("wovenOn_" + std::to_string(level), 20271231);
    Show(PanelType::Gallery);
    for (float y : {0.f, 0.5f, 1.f}) {
      GalleryPanel::instance->scroll->SetScrollY(y);
      Loop::StepSeconds(0.2f);
      Check("gallery at " + std::to_string(y));
    }
    GalleryPanel::instance->OpenPicture(GlobalValues::totalLevels);
    Loop::Step();
    Check("gallery picture");
    hide();
    GlobalValues::SetLevel(20);
    Show(PanelType::hourlyReward);
    loomtest::PressNamed("HourlyCollectButton");
    Check("hourly ladder");
    hide();
    CoinsManager::instance->AddCoins(250);
    Loop::StepSeconds(1.5f);
    Show(PanelType::Missions);
    Check("missions");
    hide();
    ShopHandler::instance->OpenShopPanel();
    Loop::StepSeconds(1);
    Check("shop");
    ShopHandler::instance->CloseShopPanel();
    Loop::StepSeconds(1);
    Show(PanelType::Spin);
    Check("spin wheel");
    loomtest::PressNamed("FreeSpinButton");
    Check("spin wheel turning");
    Loop::StepSeconds(8);
    Check("spin wheel reward");
    hide();
    GenericUI::openConsent();
    Loop::Step();
    Check("privacy settings");
  }
}

// Below the unlock levels: the features' lock cards.
TEST_P(TextFit, LockedFeatures) {
  for (const loomtest::ScreenDevice& d : loomtest::kScreenDevices) {
    Begin(d);
    ColdStart(4);
    ASSERT_EQ(SceneName(), "Home");
    Check("home at level 4");
    for (auto [type, name] : {std::pair{PanelType::Skins, "skins locked"}, {PanelType::Spin, "spin wheel locked"},
                              {PanelType::hourlyReward, "hourly reward locked"},
                              {PanelType::Challenge, "challenges locked"}}) {
      Show(type);
      Check(name);
      GenericUI::hideActivePanel();
      Loop::StepSeconds(1);
    }
  }
}

// Quick Weave: its board with the clock and score on the top bar, then its result.
TEST_P(TextFit, QuickWeave) {
  for (const loomtest::ScreenDevice& d : loomtest::kScreenDevices) {
    Begin(d);
    ColdStart(12);
    ASSERT_EQ(SceneName(), "Home");
    HomeUI::instance->playMiniGame();
    Loop::StepSeconds(2);
    ASSERT_EQ(SceneName(), "GamePlay");
    Check("quick weave");
    QuickWeaveRun::Tick(QuickWeave::kSeconds);
    Loop::StepSeconds(1.5f);
    Check("quick weave result");
    QuickWeaveRun::End();
  }
}

TEST_P(TextFit, LevelAndItsPanels) {
  for (const loomtest::ScreenDevice& d : loomtest::kScreenDevices) {
    Begin(d);
    EnterLevel(1);  // the first level's hint
    Loop::StepSeconds(2.5f);
    Check("level 1");
    Begin(d);
    EnterLevel(24);  // four stages
    Loop::StepSeconds(2.5f);
    Check("level 24");
    GamePlayUI::instance->showAdBreakPanel();
    Loop::StepSeconds(1.9f);
    Check("ad break gift");
    Loop::StepSeconds(4.6f);
    Check("ad break");
    Begin(d);
    EnterLevel(10);
    loomtest::TourLevelTenPanels([this](const std::string& name) { Check(name); });
  }
}

TEST_P(TextFit, Authoring) {
  for (const loomtest::ScreenDevice& d : loomtest::kScreenDevices) {
    Begin(d);
    AuthoringScene::Register({std::nullopt, 11});
    engine::Scenes::LoadNow(AuthoringScene::kName);
    Loop::StepSeconds(1);
    Check("authoring");
  }
}

// Under the address sanitizer (ten times slower) the tour runs in a Latin, a right-to-left and
// a CJK language: it looks for memory faults there, the default build for every fit.
INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::ValuesIn([] {
                           std::vector<Languages> all;
#if defined(__SANITIZE_ADDRESS__)
                           all = {Languages::German, Languages::Arabic, Languages::Japanese};
#else
                           for (int v = 0; v < kLanguageCount; ++v) all.push_back(static_cast<Languages>(v));
#endif
                           return all;
                         }()),
                         [](const auto& info) { return std::string(LanguageName(info.param)); });

}  // namespace
