// The house-advert presenter with a plain page made for the test: countdowns, closing, consent
// answers and the banner strip. (The game's own page is tested with the game.)
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/HouseAdOverlay.h"
#include "engine/ui/HouseAdPage.h"
#include "engine/ui/HouseAdScreen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiHitTest.h"

using namespace engine;

namespace {

// Grey boxes and plain labels: a button is an image with a Button on it.
class SamplePage : public HouseAdPage {
 public:
  HouseAdScreen::View BuildAdvert(Node* backdrop, AdKind) const override {
    HouseAdScreen::View view;
    Node* countdown = ui::Rect("Countdown", backdrop, {1, 1}, {-100, -100}, {100, 100});
    view.countdown = countdown;
    view.seconds = ui::Label(countdown, "Seconds", "", 40, Color::White(), {0, 0}, {100, 60});
    view.close = Pressable(backdrop, "Close", {1, 1}, {-100, -100});
    view.status = ui::Label(backdrop, "Status", "", 40, Color::White(), {0, 0}, {900, 60});
    view.statusText = [](int left) { return left > 0 ? std::to_string(left) + " left" : "done"; };
    return view;
  }
  ConsentButtons BuildConsent(Node* backdrop) const override {
    return {Pressable(backdrop, "Accept", {0.5f, 0.5f}, {0, 100}), Pressable(backdrop, "Decline", {0.5f, 0.5f}, {0, -100})};
  }
  void BuildBanner(Node* strip) const override { ui::Label(strip, "Line", "banner", 40, Color::White(), {0, 0}, {600, 60}); }

 private:
  static Button* Pressable(Node* parent, const char* name, Vec2 anchor, Vec2 pos) {
    Node* n = ui::Rect(name, parent, anchor, pos, {200, 100});
    n->Add<Image>()->SetColor(Color{0.5f, 0.5f, 0.5f, 1});
    return n->Add<Button>();
  }
};

class HouseAdOverlayTest : public UiFixture {
 protected:
  // The close button, as a tap would press it.
  static bool PressClose() {
    Node* n = FindNode("Close");
    return n && n->Get<Button>()->Press();
  }
  static std::string Status() { return FindNode("Status")->Get<Text>()->text(); }
  HouseAdOverlay ads{std::make_shared<SamplePage>()};
  std::vector<bool> results;
  std::function<void(bool)> Record() {
    return [this](bool watched) { results.push_back(watched); };
  }
};

}  // namespace

TEST_F(HouseAdOverlayTest, RewardedAdvertReportsTrueOnlyWhenWatchedToTheEnd) {
  ads.PresentAdvert(AdKind::RewardedVideo, 5, Record());
  ASSERT_TRUE(ads.IsShowingAdvert());
  // It covers the screen: taps land on it, not on the game.
  EXPECT_NE(UiHitTest::Top({540, 960}), nullptr);
  EXPECT_EQ(UiHitTest::Top({540, 960})->transform().root()->node()->name(), "HouseAdvert");
  EXPECT_EQ(Status(), "5 left");  // the page's words

  Loop::StepSeconds(2);
  EXPECT_NEAR(ads.advert()->secondsLeft(), 3, 0.05);
  EXPECT_EQ(Status(), "3 left");
  EXPECT_TRUE(PressClose());  // a rewarded advert may be left early...
  Loop::Step();
  EXPECT_EQ(results, (std::vector<bool>{false}));  // ...without its reward
  EXPECT_FALSE(ads.IsShowingAdvert());

  ads.PresentAdvert(AdKind::RewardedInterstitial, 5, Record());
  Loop::StepSeconds(5.1f);
  EXPECT_TRUE(ads.advert()->watchedToEnd());
  EXPECT_EQ(Status(), "done");
  EXPECT_TRUE(PressClose());
  Loop::Step();
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(HouseAdOverlayTest, InterstitialClosesOnlyAfterItsCountdown) {
  ads.PresentAdvert(AdKind::Interstitial, 3, Record());
  Loop::StepSeconds(1);
  EXPECT_FALSE(FindNode("Close"));  // hidden until the countdown ends
  EXPECT_FALSE(ads.advert()->Close());
  Loop::StepSeconds(2.1f);
  ASSERT_TRUE(FindNode("Close"));
  EXPECT_FALSE(FindNode("Countdown"));
  EXPECT_TRUE(PressClose());
  Loop::Step();
  EXPECT_EQ(results, (std::vector<bool>{true}));

  // A new advert over one still counting down ends the first as not watched.
  ads.PresentAdvert(AdKind::AppOpen, 3, Record());
  ads.PresentAdvert(AdKind::Interstitial, 3, Record());
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_TRUE(ads.IsShowingAdvert());
}

TEST_F(HouseAdOverlayTest, ConsentAndBanner) {
  bool answered = false, granted = false;
  ads.PresentConsent([&](bool g) {
    answered = true;
    granted = g;
  });
  EXPECT_TRUE(ads.IsAskingConsent());
  EXPECT_EQ(UiHitTest::Top({10, 10})->transform().root()->node()->name(), "ConsentDialog");
  FindNode("Decline")->Get<Button>()->Press();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(granted);
  EXPECT_FALSE(ads.IsAskingConsent());
  EXPECT_FALSE(ads.AnswerConsent(true));  // once only

  ads.SetBannerVisible(true);
  EXPECT_TRUE(ads.BannerVisible());
  Node* strip = FindNode("Strip");
  ASSERT_TRUE(strip);
  EXPECT_TRUE(FindNode("Line"));  // the page's face on it
  Rect r = strip->transformAs<BoxTransform>()->ScreenBounds();
  EXPECT_NEAR(r.y, 0, 1e-3f);
  EXPECT_NEAR(r.height, HouseAdOverlay::kBannerHeight, 1e-3f);
  EXPECT_NEAR(r.width, 1080, 1e-3f);
  ads.SetBannerVisible(false);
  Loop::Step();
  EXPECT_FALSE(FindNode("Strip"));
}

TEST_F(HouseAdOverlayTest, WithoutAPageNothingShowsAndEveryQuestionEnds) {
  LogCapture log;
  HouseAdOverlay blank(nullptr);
  blank.PresentAdvert(AdKind::RewardedVideo, 5, Record());
  bool granted = true;
  blank.PresentConsent([&](bool g) { granted = g; });
  blank.SetBannerVisible(true);
  EXPECT_EQ(results, (std::vector<bool>{false}));
  EXPECT_FALSE(granted);
  EXPECT_FALSE(blank.IsShowingAdvert());
  EXPECT_FALSE(blank.IsAskingConsent());
  EXPECT_FALSE(blank.BannerVisible());
  EXPECT_EQ(log.Count("no page", LogLevel::Error), 3);
}
