/*
 * Checks when adverts may appear: interstitials against the cool-down and the start level,
 * app-open adverts on a return to the foreground, and the banner at start-up. The tests set the
 * static timer, the tunables and the fake ad service's readiness, trigger a request, then read the
 * fake's list of shown adverts and the timer. Boot() has to come first, because it builds the
 * scene with the handlers. Time moves only when the loop is stepped by hand.
 */
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/RC_Handler.h"
#include "tests/game/services/AdsFixture.h"

using namespace loom;
using engine::AdKind;

namespace {

class AdPacingTest : public loomtest::AdsFixture {
 protected:
  // Adds one for each entry of the given kind, so adverts of other kinds in the same list do not
  // disturb a count.
  int Shown(AdKind kind) const {
    int n = 0;
    for (AdKind k : ads->shown) n += k == kind;
    return n;
  }
};

// passCheck1 is kept apart from shows because a request can pass the timer and level gate and
// still show nothing when no advert is ready.
struct PacingCase {
  const char* name;
  int timer;
  int level;
  int coolDown;
  bool ready;
  bool shows;
  bool passCheck1;
};

TEST_F(AdPacingTest, InterstitialNeedsTheCoolDownAndTheStartLevel) {
  // In the case with none ready, 90 is past the cool-down of 80 and level 10 is high enough, so
  // the first check passes. Nothing is shown, and the timer stays at 90 so that the next request
  // can try again.
  const PacingCase cases[] = {
      {"timer just short", 79, 10, 80, true, false, false},
      {"timer reaches the cool-down", 80, 10, 80, true, true, true},
      {"below the start level", 200, 3, 80, true, false, false},
      {"at the start level", 200, 4, 80, true, true, true},
      {"none ready keeps the timer", 90, 10, 80, false, false, true},
      {"cool-down read at the moment of use", 30, 10, 30, true, true, true},
  };
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The scene is booted once for all cases, so each one clears the list and sets every input
    // afresh.
    ads->shown.clear();
    ads->SetReady(AdKind::Interstitial, c.ready);
    RC_Handler::adCoolDown = c.coolDown;
    GlobalValues::SetLevel(c.level);
    MyAdHandler::timeSinceLastAd = c.timer;
    engine::LogCapture log;
    MyAdHandler::showInterstitial();
    EXPECT_EQ(Shown(AdKind::Interstitial), c.shows ? 1 : 0);
    EXPECT_EQ(MyAdHandler::timeSinceLastAd, c.shows ? 0 : c.timer);
    EXPECT_EQ(log.Contains("pass check 1"), c.passCheck1);
    EXPECT_EQ(log.Contains("pass check 2"), c.shows);
  }
}

TEST_F(AdPacingTest, TimerCountsGameSecondsAndSpacesInterstitials) {
  GlobalValues::SetLevel(10);
  Boot();
  // A fresh run starts above the cool-down: the first request may show one at once.
  MyAdHandler::showInterstitial();
  EXPECT_EQ(Shown(AdKind::Interstitial), 1);
  EXPECT_EQ(MyAdHandler::timeSinceLastAd, 0);

  // The half second keeps rounding in the summed 0.1 s frames away from a whole-second boundary:
  // 79.5 s counts as 79, and one more second makes 80.5, counted as 80.
  engine::Loop::StepSeconds(79.5f, 0.1f);
  EXPECT_EQ(MyAdHandler::timeSinceLastAd, 79);
  MyAdHandler::showInterstitial();
  EXPECT_EQ(Shown(AdKind::Interstitial), 1);

  engine::Loop::StepSeconds(1.0f, 0.1f);
  EXPECT_EQ(MyAdHandler::timeSinceLastAd, 80);
  MyAdHandler::showInterstitial();
  EXPECT_EQ(Shown(AdKind::Interstitial), 2);
  // The time since the level start runs on through the second advert, which resets only the advert
  // timer.
  EXPECT_EQ(PlayerTracker::timeSinceLevelStart, 80);
}

TEST_F(AdPacingTest, TimerStallsWhilePausedAndSurvivesSceneLoads) {
  Boot();
  MyAdHandler* first = MyAdHandler::instance;
  MyAdHandler::reSetAdTime();
  // With the time scale at 0, three stepped seconds add nothing to the timer.
  engine::Time::SetScale(0);
  engine::Loop::StepSeconds(3.0f, 0.1f);
  EXPECT_EQ(MyAdHandler::timeSinceLastAd, 0);
  engine::Time::SetScale(1);

  // The next scene builds a second handler: it removes itself, and the timer keeps one pace.
  engine::Scenes::Load("Home");
  engine::Loop::Step();
  EXPECT_EQ(MyAdHandler::instance, first);
  EXPECT_EQ(engine::FindAll<MyAdHandler>(true).size(), 1u);
  MyAdHandler::reSetAdTime();
  // Two live handlers would each advance the shared static timer and give about 10 here, so 5
  // shows that a single one is counting.
  engine::Loop::StepSeconds(5.05f, 0.1f);
  EXPECT_EQ(MyAdHandler::timeSinceLastAd, 5);
}

// The state, canShow, ready and openAds must all be favourable for an advert; each case after the
// first spoils just one.
struct AppOpenCase {
  const char* name;
  engine::AppState state;
  bool canShow;
  bool ready;
  bool openAds;
  bool shows;
};

TEST_F(AdPacingTest, AppOpenOnReturnRunsOnTheMainThread) {
  const AppOpenCase cases[] = {
      {"foreground, all allowed", engine::AppState::Foreground, true, true, true, true},
      {"background", engine::AppState::Background, true, true, true, false},
      {"ads not allowed", engine::AppState::Foreground, false, true, true, false},
      {"none ready", engine::AppState::Foreground, true, false, true, false},
      {"switched off by the tunable", engine::AppState::Foreground, true, true, false, false},
  };
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ads->shown.clear();
    ads->canShowAds = c.canShow;
    ads->SetReady(AdKind::AppOpen, c.ready);
    RC_Handler::OpenAds = c.openAds;
    MyAdHandler::timeSinceLastAd = 50;
    // The platform may report from another thread.
    std::thread([this, &c] {
      // The thread is joined before anything is checked, so the report has certainly been made.
      // The advert still has to wait for the next Step(), whose input phase pumps the main-thread
      // queue.
      if (c.state == engine::AppState::Foreground)
        ads->OnAppForeground();
      else
        ads->OnAppBackground();
    }).join();
    EXPECT_TRUE(ads->shown.empty()) << "the check waits for the main thread";
    engine::Loop::Step();
    EXPECT_EQ(Shown(AdKind::AppOpen), c.shows ? 1 : 0);
    EXPECT_EQ(MyAdHandler::timeSinceLastAd, c.shows ? 0 : 50);
  }
}

TEST_F(AdPacingTest, StartUpRunsOnceAndShowsTheBanner) {
  // The region answer is set before Boot(), because the scene loaded there contains the region
  // check.
  http->SetResponse(GeoUrl(), Answer(R"({"country":"GB"})"));
  Boot();
  engine::Loop::Step();
  EXPECT_EQ(ads->initializeCalls, 1);
  EXPECT_TRUE(ads->initialized);
  EXPECT_TRUE(ads->banner);
  EXPECT_EQ(ads->bannerPosition, engine::BannerPosition::Bottom);

  AdManager* first = AdManager::instance;
  engine::Scenes::Load("Home");
  engine::Loop::Step();
  EXPECT_EQ(AdManager::instance, first);
  EXPECT_EQ(ads->initializeCalls, 1);
  // One subscription: a return shows one app-open advert, not two.
  ads->OnAppForeground();
  engine::Loop::Step();
  EXPECT_EQ(Shown(AdKind::AppOpen), 1);
}

}  // namespace
