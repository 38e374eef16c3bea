#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/HouseAdOverlay.h"
#include "engine/ui/HouseAdScreen.h"
#include "engine/ui/UiHitTest.h"

using namespace engine;

namespace {

class HouseAdOverlayTest : public UiFixture {
 protected:
  // The close button, as a tap would press it.
  static bool PressClose() {
    Node* n = FindNode("Close");
    return n && n->Get<Button>()->Press();
  }
  HouseAdOverlay ads;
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

  Loop::StepSeconds(2);
  EXPECT_NEAR(ads.advert()->secondsLeft(), 3, 0.05);
  EXPECT_TRUE(PressClose());  // a rewarded advert may be left early...
  Loop::Step();
  EXPECT_EQ(results, (std::vector<bool>{false}));  // ...without its reward
  EXPECT_FALSE(ads.IsShowingAdvert());

  ads.PresentAdvert(AdKind::RewardedInterstitial, 5, Record());
  Loop::StepSeconds(5.1f);
  EXPECT_TRUE(ads.advert()->watchedToEnd());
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
  FindNode("Decline")->Get<Button>()->Press();
  EXPECT_TRUE(answered);
  EXPECT_FALSE(granted);
  EXPECT_FALSE(ads.IsAskingConsent());
  EXPECT_FALSE(ads.AnswerConsent(true));  // once only

  ads.SetBannerVisible(true);
  EXPECT_TRUE(ads.BannerVisible());
  Node* strip = FindNode("Strip");
  ASSERT_TRUE(strip);
  Rect r = strip->transformAs<RectTransform>()->ScreenBounds();
  EXPECT_NEAR(r.y, 0, 1e-3f);
  EXPECT_NEAR(r.height, HouseAdOverlay::kBannerHeight, 1e-3f);
  EXPECT_NEAR(r.width, 1080, 1e-3f);
  ads.SetBannerVisible(false);
  Loop::Step();
  EXPECT_FALSE(FindNode("Strip"));
}

// LOOM_AD_SHOT=prefix keeps pictures of the advert and the consent dialog for a look.
TEST_F(HouseAdOverlayTest, DrawsOffscreen) {
  ASSERT_TRUE(Graphics::OpenOffscreen({1080, 1920, 1}));
  ads.SetBannerVisible(true);
  ads.PresentAdvert(AdKind::RewardedVideo, 15, Record());
  Loop::StepSeconds(4);
  auto img = Graphics::Capture();
  ASSERT_TRUE(img);
  const char* prefix = std::getenv("LOOM_AD_SHOT");
  if (prefix) Png::Save(*img, std::string(prefix) + "-advert.png");
  ads.advert()->Dismiss();
  ads.PresentConsent([](bool) {});
  Loop::Step();
  img = Graphics::Capture();
  ASSERT_TRUE(img);
  if (prefix) Png::Save(*img, std::string(prefix) + "-consent.png");
  EXPECT_EQ(results, (std::vector<bool>{false}));
}
