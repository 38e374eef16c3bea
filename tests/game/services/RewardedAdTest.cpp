/*
 * Drives MyAdHandler::showRewardAd against a fake ads service and checks the answer passed to the
 * caller, the adverts shown and the analytics events. The fake either finishes an advert at once
 * with a set result or, with an empty result, holds it until Finish is called, which lets the
 * tests overlap two requests. The handler keeps its pending callback, reward name and interstitial
 * timer in static members, so a later request can replace an earlier one. The remaining tests
 * cover the toast and an ads service that throws.
 */
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/RC_Handler.h"
#include "tests/game/services/AdsFixture.h"

using namespace loom;
using engine::AdKind;

namespace {

class RewardedAdTest : public loomtest::AdsFixture {
 protected:
  void SetUp() override {
    AdsFixture::SetUp();
    // Name and level end up in the event strings, so both are set before any request; the events
    // recorded during Boot are dropped afterwards to let each test compare the full list.
    app->productName = "Loomlight";  // the events carry the product's name
    GlobalValues::SetLevel(7);
    Boot();
    analytics->events.clear();
  }
  // A request whose answers are recorded.
  MyAdHandler::RewardCallback Recorder(std::vector<bool>& answers) {
    // The callback keeps a reference, so the vector has to outlive the request.
    return [&answers](bool r) { answers.push_back(r); };
  }
};

struct RewardCase {
  const char* name;
  bool videoReady;
  bool interstitialReady;
  // The result the fake reports once the advert is shown.
  std::optional<bool> watched;
  std::vector<AdKind> shown;
  std::vector<bool> answers;
  std::vector<std::string> events;
};

// The rewarded interstitial is used only when no video is ready. An advert closed early still logs
// the Complete event, so the answer alone tells whether the reward was earned. With nothing ready
// there is just a Start event, with "Ad Not Available" in the place of the reward name.
TEST_F(RewardedAdTest, EachRequestIsAnsweredOnce) {
  const std::string start = "Loomlight:1.0.0:Watch Ad Start:Revive:7";
  const std::string complete = "Loomlight:1.0.0:Watch Ad Complete:Revive:7";
  const RewardCase cases[] = {
      {"video watched", true, true, true, {AdKind::RewardedVideo}, {true}, {start, complete}},
      {"video closed early", true, false, false, {AdKind::RewardedVideo}, {false}, {start, complete}},
      {"rewarded interstitial when no video", false, true, true, {AdKind::RewardedInterstitial}, {true},
       {start, complete}},
      {"none ready", false, false, true, {}, {false}, {"Loomlight:1.0.0:Watch Ad Start:Ad Not Available:7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so the records of the previous row are emptied first.
    ads->shown.clear();
    analytics->events.clear();
    ads->SetReady(AdKind::RewardedVideo, c.videoReady);
    ads->SetReady(AdKind::RewardedInterstitial, c.interstitialReady);
    ads->rewardedResult = c.watched;
    std::vector<bool> answers;
    MyAdHandler::showRewardAd("Revive", Recorder(answers));
    EXPECT_EQ(ads->shown, c.shown);
    EXPECT_EQ(answers, c.answers);
    EXPECT_EQ(analytics->Names(), c.events);
    EXPECT_FALSE(MyAdHandler::rewardMethod) << "nothing is left to answer again";
  }
}

TEST_F(RewardedAdTest, RewardedAdvertPushesTheNextInterstitialBack) {
  struct Case {
    int timer, coolDown, expected;
  };
  // The expected values are 40 percent of the smaller of timer and cool-down, cut to a whole
  // number: 100 against 80 gives 32, 50 against 80 gives 20, and 2 gives 0.8, so 0. A zero or
  // negative cool-down gives 0.
  const Case cases[] = {{100, 80, 32}, {50, 80, 20}, {81, 80, 32}, {2, 80, 0}, {100, 0, 0}, {100, -5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.timer << " with cool-down " << c.coolDown);
    RC_Handler::adCoolDown = c.coolDown;
    MyAdHandler::timeSinceLastAd = c.timer;
    MyAdHandler::showRewardAd("Coins", [](bool) {});
    EXPECT_EQ(MyAdHandler::timeSinceLastAd, c.expected);
  }
}

TEST_F(RewardedAdTest, NoAdvertAnswersFalseThenShowsTheTranslatedToast) {
  Localization::Instance()->SetLanguage(Languages::French);
  ads->SetAllReady(false);
  MyAdHandler::timeSinceLastAd = 60;
  // Starts as true so that the later check for false also proves that the callback wrote to it.
  bool toastVisibleWhenAnswered = true;
  int calls = 0;
  MyAdHandler::showRewardAd("SpinOnAd", [&](bool watched) {
    ++calls;
    EXPECT_FALSE(watched);
    toastVisibleWhenAnswered = Toast::instance->IsVisible();
  });
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(toastVisibleWhenAnswered);
  EXPECT_TRUE(Toast::instance->IsVisible());
  EXPECT_EQ(Toast::instance->_text->text(), "Pub indisponible");
  // No advert was shown, so the interstitial timer must not move.
  EXPECT_EQ(MyAdHandler::timeSinceLastAd, 60);
  engine::Loop::StepSeconds(1.6f);
  EXPECT_FALSE(Toast::instance->IsVisible());
}

// The replaced request gets no answer at all, not even false; the finished advert pays the newer
// one, whose name also appears in the Complete event.
TEST_F(RewardedAdTest, ANewRequestReplacesThePendingOne) {
  ads->rewardedResult = std::nullopt;  // adverts stay on screen until finished
  std::vector<bool> first, second;
  MyAdHandler::showRewardAd("SpinOnAd", Recorder(first));
  MyAdHandler::showRewardAd("SpinDoubleReward", Recorder(second));
  EXPECT_EQ(MyAdHandler::reward, "SpinDoubleReward");
  ASSERT_TRUE(ads->Finish(true));
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<bool>{true});
  EXPECT_EQ(analytics->Names().back(), "Loomlight:1.0.0:Watch Ad Complete:SpinDoubleReward:7");
}

TEST_F(RewardedAdTest, LateCompletionDoesNotAnswerARequestTwice) {
  ads->rewardedResult = std::nullopt;
  std::vector<bool> first, second;
  MyAdHandler::showRewardAd("Undo", Recorder(first));
  ads->SetAllReady(false);
  MyAdHandler::showRewardAd("Swaps", Recorder(second));  // answered false at once
  // The assertion makes sure an advert really was still open. Its completion finds no pending
  // callback, because the second request has already been answered.
  ASSERT_TRUE(ads->Finish(true));                        // the first advert ends late
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<bool>{false});
}

// An ads service that fails while starting an advert.
class FailingAds : public engine::FakeAds {
 public:
  // Throws without ever calling the completion, so the false answer has to come from the handler
  // itself.
  void Show(AdKind, Completion) override { throw std::runtime_error("renderer lost"); }
};

TEST_F(RewardedAdTest, AnErrorWhileStartingCompletesWithFalse) {
  auto owned = std::make_unique<FailingAds>();
  // The raw pointer is taken before the move empties `owned`; the fixture's `ads` must then point
  // at the new service.
  engine::FakeAds* failing = owned.get();
  engine::Services::SetAds(std::move(owned));
  ads = failing;
  engine::LogCapture log;
  std::vector<bool> answers;
  MyAdHandler::showRewardAd("doubleReward", Recorder(answers));
  EXPECT_TRUE(log.Contains("Exception : renderer lost", engine::LogLevel::Warning));
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"Loomlight:1.0.0:Watch Ad Start:doubleReward:7",
                                                          "Loomlight:1.0.0:Watch Ad Complete:doubleReward:7"}));
}

}  // namespace
