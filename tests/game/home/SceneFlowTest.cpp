/*
 * Follows the game from a scene load through the loading overlay to GamePlay or Home. Tests set
 * the stored level or language first, load a scene, then step frames and sample the scene name,
 * the overlay and its texts. The level decides where a cold start ends, and a run begun in another
 * scene is sent through Loading first. UnlockProbe stands in for the home screen's feature-unlock
 * script and records the engine time of each call, which the tests compare with the frame in which
 * the overlay disappeared.
 */
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/store/Store.h"
#include "game/i18n/Localization.h"
#include "tests/game/home/HomeFixture.h"

using namespace loom;
using engine::Loop;

namespace {

class SceneFlowTest : public loomtest::HomeFixture {};

// Counts the feature-unlock calls the home screen makes and when they come.
class UnlockProbe : public engine::Component {
 public:
  std::vector<double> calls;
  // Records only unlockFeature and passes other names to the base class, so the node's remaining
  // operations behave as usual.
  bool CallOperation(std::string_view name) override {
    if (name != "unlockFeature") return Component::CallOperation(name);
    calls.push_back(engine::Time::time());
    return true;
  }
};

TEST_F(SceneFlowTest, ColdStartOpensGamePlayBelowWinPanelStartLevelElseHome) {
  struct Case {
    int level;
    const char* scene;
  };
  for (Case c : {Case{1, "GamePlay"}, Case{3, "GamePlay"}, Case{4, "Home"}, Case{9, "Home"}}) {
    SCOPED_TRACE(c.level);
    // Each case needs a fresh game, so the fixture is torn down and set up again inside the loop.
    // The test framework tears down the last one.
    TearDown();
    SetUp();
    ColdStart(c.level);
    EXPECT_EQ(SceneName(), c.scene);
    EXPECT_FALSE(OverlayActive());
  }
}

TEST_F(SceneFlowTest, OverlayStaysBetweenTwoAndFourSecondsOnAColdStart) {
  GlobalValues::SetLevel(5);
  engine::Scenes::LoadNow("Loading");
  Loop::StepSeconds(2.0f);
  EXPECT_TRUE(OverlayActive());
  RunUntilOverlayGone();
  // Compared with absolute engine time, so the bounds measure the overlay only because the scene
  // is loaded at the very start of the test.
  EXPECT_GE(engine::Time::time(), 2.1 - 1e-3);
  EXPECT_LE(engine::Time::time(), 4.15);
}

TEST_F(SceneFlowTest, TypingShowsEveryPrefixOnceEmptyFirst) {
  struct Case {
    const char* language;
    std::vector<std::string> states;
  };
  const Case cases[] = {
      {"English", {"", "L", "Lo", "Loa", "Load", "Loadi", "Loadin", "Loading"}},
      {"Japanese", {}},  // filled from the table below: n + 1 states of the translated word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TearDown();
    SetUp();
    engine::Store::Get().WriteString(Localization::LANGUAGE_PREF_KEY, c.language);
    engine::Scenes::LoadNow("Loading");
    Loading* overlay = GenericUI::instance->loadingPanl->Get<Loading>();
    // Takes the text before the first frame, which is how the empty state gets into the list.
    std::vector<std::string> seen{overlay->loadingText->text()};
    for (int frame = 0; frame < 60; ++frame) {
      Loop::Step();
      // Keeps changes only, sampling after each frame so that no prefix can slip by. The 60 frames
      // must be enough for the whole word.
      if (overlay->loadingText->text() != seen.back()) seen.push_back(overlay->loadingText->text());
    }
    if (!c.states.empty()) {
      EXPECT_EQ(seen, c.states);
      continue;
    }
    // Any word: n + 1 states, each one character longer, ending in the whole word.
    std::size_t letters = 0;
    // Counts characters in UTF-8 text: bytes of the form 10xxxxxx continue a character and are
    // skipped, so a three-byte kana counts once.
    for (unsigned char ch : overlay->fullText) letters += (ch & 0xC0) != 0x80;
    // Makes sure the translated word is in use; otherwise the general checks would pass on the
    // English one.
    EXPECT_NE(overlay->fullText, "Loading");
    EXPECT_EQ(seen.size(), letters + 1);
    EXPECT_EQ(seen.front(), "");
    EXPECT_EQ(seen.back(), overlay->fullText);
  }
}

TEST_F(SceneFlowTest, DotsCycleUpToThreeAndRestart) {
  GlobalValues::SetLevel(5);
  engine::Scenes::LoadNow("Loading");
  Loading* overlay = GenericUI::instance->loadingPanl->Get<Loading>();
  std::vector<std::string> seen{""};
  while (OverlayActive()) {
    Loop::Step();
    const std::string& dots = overlay->loadingDots->text();
    ASSERT_LE(dots.size(), 3u);
    if (dots != seen.back()) seen.push_back(dots);
  }
  // Six states are the four of one cycle plus two of the next, enough to prove the restart: entry
  // 4 must be empty again and entry 5 a single dot.
  ASSERT_GE(seen.size(), 6u);
  const std::string cycle[] = {"", ".", "..", "..."};
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], cycle[i % 4]) << i;
  // Hidden: no dots step runs any more.
  const std::string last = overlay->loadingDots->text();
  Loop::StepSeconds(1);
  EXPECT_EQ(overlay->loadingDots->text(), last);
}

TEST_F(SceneFlowTest, ARunStartedElsewhereGoesToLoadingOnce) {
  for (const char* start : {"Home", "GamePlay"}) {
    SCOPED_TRACE(start);
    TearDown();
    SetUp();
    GlobalValues::SetLevel(5);
    engine::Scenes::LoadNow(start);
    // Two frames are enough for the redirect to replace the starting scene with Loading.
    Loop::StepFrames(2);
    EXPECT_EQ(SceneName(), "Loading");
    RunUntilOverlayGone();
    EXPECT_EQ(SceneName(), "Home");
    Loop::StepFrames(3);  // the guard of this later scene does nothing
    EXPECT_EQ(SceneName(), "Home");
  }
}

TEST_F(SceneFlowTest, HomeReentryReplaysTheOverlayLoadsNothingAndUnlocksAtOnce) {
  ColdStart(5);
  ASSERT_EQ(SceneName(), "Home");
  EXPECT_FALSE(Loading::isFromLoading);

  GenericUI::loadHome();
  Loop::Step();
  ASSERT_EQ(SceneName(), "Home");
  // The probe goes in after the step that loads Home, because only then does HomeUI::instance
  // belong to the new scene.
  auto* probe = HomeUI::instance->node()->Add<UnlockProbe>();
  HomeUI::instance->featureUnlockScript = probe;
  Loop::Step();
  EXPECT_TRUE(OverlayActive());
  double hiddenAt = 0;
  while (OverlayActive()) {
    Loop::Step();
    EXPECT_EQ(SceneName(), "Home");
    // Overwritten each frame, so after the loop it holds the time of the frame in which the
    // overlay went away. The unlock call must carry exactly that time.
    hiddenAt = engine::Time::time();
  }
  Loop::StepSeconds(0.5f);
  EXPECT_EQ(SceneName(), "Home");
  ASSERT_EQ(probe->calls.size(), 1u);
  EXPECT_DOUBLE_EQ(probe->calls[0], hiddenAt);
}

TEST_F(SceneFlowTest, FirstHomeEntryUnlocksATenthOfASecondAfterTheOverlay) {
  GlobalValues::SetLevel(5);
  engine::Scenes::LoadNow("Loading");
  UnlockProbe* probe = nullptr;
  double hiddenAt = 0;
  // Runs until the home screen exists and the overlay is gone. The probe is attached as soon as
  // HomeUI appears, before any unlock can be due, and the limit of 6 s ends the loop if Home never
  // comes.
  while (!probe || OverlayActive()) {
    Loop::Step();
    if (!probe && HomeUI::instance) {
      probe = HomeUI::instance->node()->Add<UnlockProbe>();
      HomeUI::instance->featureUnlockScript = probe;
    }
    hiddenAt = engine::Time::time();
    ASSERT_LT(hiddenAt, 6);
  }
  EXPECT_TRUE(probe->calls.empty());
  Loop::StepSeconds(0.3f);
  ASSERT_EQ(probe->calls.size(), 1u);
  // The delay is 0.1 s, give or take one and a half frames at 60 frames a second, because the call
  // can only fall on a frame.
  EXPECT_NEAR(probe->calls[0] - hiddenAt, 0.1, 1.5 / 60);
}

TEST_F(SceneFlowTest, LoadHomeCountsTheLevelAndAsksForAnInterstitial) {
  ColdStart(1);
  ASSERT_EQ(SceneName(), "GamePlay");
  // Raised only after the cold start, since level 1 was needed to land in GamePlay.
  GlobalValues::SetLevel(5);  // past the interstitials' start level
  GenericUI::loadHome();
  EXPECT_EQ(GlobalValues::sessionLevelCount, 1);
  ASSERT_EQ(ads->shown.size(), 1u);
  EXPECT_EQ(ads->shown[0], engine::AdKind::Interstitial);
  Loop::Step();
  EXPECT_EQ(SceneName(), "Home");
}

}  // namespace
