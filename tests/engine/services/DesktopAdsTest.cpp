/*
 * Runs the desktop advert service against a headless presenter that holds adverts and consent
 * questions open until the test closes or answers them. Results travel from the presenter through
 * DesktopAds to the main-thread queue, so a callback is seen only after MainThread::Pump. Tests
 * adjust options_ first and build the service afterwards, since it receives the options in its
 * constructor. Readiness, the random seed and the clock are all set by the tests, which keeps the
 * outcomes repeatable.
 */
#include "engine/services/DesktopAds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/MainThread.h"
#include "engine/services/Services.h"
#include "engine/store/Store.h"

namespace {

using engine::AdKind;
using engine::AdReadiness;
using engine::DesktopAds;
using engine::HeadlessAdPresenter;
using engine::MainThread;

class DesktopAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Shared with the registry, so the test can go on steering the same presenter the service
    // uses.
    presenter_ = std::make_shared<HeadlessAdPresenter>(HeadlessAdPresenter::Advert::Hold,
                                                       HeadlessAdPresenter::Consent::Hold);
    engine::Services::SetAdPresenter(presenter_);
    options_.readiness.fill(AdReadiness::Always());
    // Four different lengths, so a length taken from the wrong kind shows up in the LastSeconds
    // check.
    options_.seconds = {5, 15, 10, 4};
  }
  // Returns a service past its start-up. Completion must come from the pump and not from inside
  // Initialize, which the two checks on done confirm.
  std::unique_ptr<DesktopAds> Started() {
    auto ads = std::make_unique<DesktopAds>(options_);
    bool done = false;
    ads->Initialize([&] { done = true; });
    EXPECT_FALSE(done);
    MainThread::Pump();
    EXPECT_TRUE(done);
    return ads;
  }

  std::shared_ptr<HeadlessAdPresenter> presenter_;
  DesktopAds::Options options_;
};

struct RewardCase {
  AdKind kind;
  bool watchedToEnd;
};

class DesktopAdsReward : public DesktopAdsTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(DesktopAdsReward, ReportsTrueOnlyWhenWatchedToTheEnd) {
  auto ads = Started();
  ASSERT_TRUE(ads->IsReady(GetParam().kind));
  // Empty means not reported yet, which a plain bool could not tell apart from a reported false.
  std::optional<bool> result;
  ads->Show(GetParam().kind, [&](bool r) { result = r; });
  ASSERT_TRUE(presenter_->IsShowing());
  EXPECT_EQ(presenter_->LastKind(), GetParam().kind);
  EXPECT_EQ(presenter_->LastSeconds(), options_.seconds[engine::Index(GetParam().kind)]);
  presenter_->Close(GetParam().watchedToEnd);
  EXPECT_FALSE(result) << "reported inside the presenter's close";
  MainThread::Pump();
  ASSERT_TRUE(result);
  EXPECT_EQ(*result, GetParam().watchedToEnd);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopAdsReward,
                         ::testing::Values(RewardCase{AdKind::RewardedVideo, true},
                                         RewardCase{AdKind::RewardedVideo, false},
                                         RewardCase{AdKind::RewardedInterstitial, true},
                                         RewardCase{AdKind::RewardedInterstitial, false}),
                         [](const auto& info) {
                           // Test names must be unique and made of letters, digits or underscores,
                           // hence the kind joined with the outcome.
                           return std::string(engine::AdKindName(info.param.kind)) +
                                  (info.param.watchedToEnd ? "Watched" : "ClosedEarly");
                         });

TEST_F(DesktopAdsTest, AnAdvertThatIsNotReadyIsNotShown) {
  options_.readiness.fill(AdReadiness::Never());
  auto ads = Started();
  // Captured after start-up, so the count below covers only the Show calls, one warning for each
  // of the four kinds.
  engine::LogCapture log;
  for (AdKind kind : engine::kAdKinds) {
    EXPECT_FALSE(ads->IsReady(kind));
    std::optional<bool> result;
    ads->Show(kind, [&](bool r) { result = r; });
    MainThread::Pump();
    // Also fails when nothing was reported, because an empty optional does not equal false.
    EXPECT_EQ(result, false);
  }
  EXPECT_EQ(presenter_->AdvertsPresented(), 0);
  EXPECT_EQ(log.Count("not shown: none is ready", engine::LogLevel::Warning), 4);
}

TEST_F(DesktopAdsTest, NothingIsShownBeforeStartUpOrOverAnotherAdvert) {
  // Built by hand and not through Started, since the state before Initialize is what matters
  // first.
  DesktopAds ads(options_);
  EXPECT_FALSE(ads.CanShowAds());
  EXPECT_FALSE(ads.IsReady(AdKind::Interstitial));
  ads.ShowBanner(engine::BannerPosition::Bottom);
  EXPECT_FALSE(ads.IsBannerVisible());

  ads.Initialize({});
  MainThread::Pump();
  EXPECT_TRUE(ads.CanShowAds());
  ads.ShowBanner(engine::BannerPosition::Bottom);
  EXPECT_TRUE(ads.IsBannerVisible());
  EXPECT_TRUE(presenter_->BannerVisible());

  // Stays open because the presenter holds it. The second request is therefore turned down with
  // false, and the presenter has still seen just one advert.
  ads.Show(AdKind::Interstitial, {});
  std::optional<bool> second;
  ads.Show(AdKind::RewardedVideo, [&](bool r) { second = r; });
  MainThread::Pump();
  EXPECT_EQ(second, false);
  EXPECT_EQ(presenter_->AdvertsPresented(), 1);
  // A shown advert is used up; with "always" the next one loads when asked for.
  presenter_->Close(true);
  EXPECT_TRUE(ads.IsReady(AdKind::Interstitial));
  ads.HideBanner();
  EXPECT_FALSE(presenter_->BannerVisible());
}

TEST_F(DesktopAdsTest, AFillRateDrawsFromTheSeededGenerator) {
  options_.readiness.fill(*AdReadiness::FillRate(0.5));
  options_.seed = 1234;
  options_.seeded = true;
  // Each call builds a new service from the same seed, so both runs must give the same sequence of
  // ready and not ready.
  auto draws = [&] {
    auto ads = Started();
    std::vector<bool> seen;
    for (int i = 0; i < 64; ++i) {
      bool ready = ads->IsReady(AdKind::Interstitial);
      seen.push_back(ready);
      if (ready) {
        ads->Show(AdKind::Interstitial, {});
        // Closed at once, as an advert still open would block the next Show.
        presenter_->Close(true);
      }
    }
    return seen;
  };
  auto first = draws();
  EXPECT_EQ(draws(), first);
  auto hits = std::count(first.begin(), first.end(), true);
  // At a rate of 0.5, 64 draws give 32 on average with a standard deviation of 4, so the limits
  // lie four deviations to either side.
  EXPECT_GT(hits, 16);
  EXPECT_LT(hits, 48);
}

TEST_F(DesktopAdsTest, TheConsentDialogIsAskedOnceAndItsAnswerKept) {
  std::optional<engine::ConsentPrompt> prompt;
  {
    DesktopAds ads(options_);
    ads.SetConsentStep([&](const engine::ConsentPrompt& p) { prompt = p; });
    bool done = false;
    ads.Initialize([&] { done = true; });
    // The consent step runs inside Initialize, so the prompt is there without a pump.
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->needsDecision);
    prompt->showDialog();
    ASSERT_TRUE(presenter_->IsAskingConsent());
    presenter_->AnswerConsent(true);
    MainThread::Pump();
    EXPECT_TRUE(done);
  }
  // A yes is stored as 1; the fallback of -1 would mean that nothing was written.
  EXPECT_EQ(engine::Store::Get().ReadInt(DesktopAds::kConsentKey, -1), 1);
  DesktopAds again(options_);
  again.SetConsentStep([&](const engine::ConsentPrompt& p) { prompt = p; });
  again.Initialize({});
  // Had the step not run this time, the prompt from the first service would still be here with
  // needsDecision true, and this would fail.
  EXPECT_FALSE(prompt->needsDecision);
  prompt->proceed();
  MainThread::Pump();
  EXPECT_TRUE(again.IsInitialized());
}

TEST_F(DesktopAdsTest, AConsentStepThatNeverAnswersTimesOut) {
  auto now = MainThread::Clock::now();
  MainThread::SetClock([&] { return now; });
  options_.startupTimeoutSeconds = 10;
  DesktopAds ads(options_);
  ads.SetConsentStep([](const engine::ConsentPrompt&) {});  // e.g. the region check failed
  bool done = false;
  ads.Initialize([&] { done = true; });
  // 9 of the 10 seconds are not enough; the next one reaches the limit exactly and must trigger
  // it.
  now += std::chrono::seconds(9);
  MainThread::Pump();
  EXPECT_FALSE(ads.IsInitialized());
  now += std::chrono::seconds(1);
  MainThread::Pump();
  // Work posted during a pump waits for the next one, so a second pump lets anything the timeout
  // itself posted run.
  MainThread::Pump();
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_TRUE(done);
}

TEST(DesktopAdsOptions, TheCommandLineOverridesEveryKind) {
  struct {
    const char* value;
    double rate;
    bool warns;
  } cases[] = {{"always", 1.0, false}, {"never", 0.0, false}, {"0.25", 0.25, false},
               {"1.5", 0.7, true},     {"abc", 0.7, true},    {"-0.1", 0.7, true}};
  for (const auto& c : cases) {
    DesktopAds::Options o;
    // 0.7 matches none of the valid values, so finding it afterwards shows that a bad value left
    // the option untouched. The seed must be taken over even then.
    o.readiness.fill(*AdReadiness::FillRate(0.7));
    const char* argv[] = {"loomlight", "--ads", c.value, "--seed", "42"};
    engine::LogCapture log;
    o.ApplyCommandLine(5, argv);
    for (auto r : o.readiness) EXPECT_DOUBLE_EQ(r.Rate(), c.rate) << c.value;
    EXPECT_EQ(log.Contains("--ads", engine::LogLevel::Warning), c.warns) << c.value;
    EXPECT_TRUE(o.seeded);
    EXPECT_EQ(o.seed, 42u);
  }
}

}  // namespace
