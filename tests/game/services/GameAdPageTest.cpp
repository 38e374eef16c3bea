// The game's house-advert page on the engine's presenter: its words, its buttons and its art.
#include "game/scenes/GameAdPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/render/Graphics.h"
#include "engine/render/Png.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/HouseAdOverlay.h"
#include "engine/ui/Text.h"
#include "tests/support/Pixels.h"

using engine::AdKind;
using engine::FindNode;
using engine::HouseAdOverlay;
using loom::GameAdPage;
using loomtest::PixelAt;

namespace {

// The presenter is driven directly, with no game scene; the tests find its nodes by name.
class GameAdPageTest : public ::testing::Test {
 protected:
  // A missing node yields a readable placeholder, so a failed comparison names the node and does
  // not crash on a null pointer.
  static std::string TextOf(const char* node) {
    engine::Node* n = FindNode(node);
    return n ? n->Get<engine::Text>()->text() : "(no " + std::string(node) + ")";
  }
  HouseAdOverlay ads{std::make_shared<GameAdPage>()};
};

}  // namespace

TEST_F(GameAdPageTest, TheAdvertSpeaksForTheGame) {
  // Results are collected in a list so that the final comparison also catches a callback that runs
  // twice, not just a wrong value.
  std::vector<bool> results;
  ads.PresentAdvert(AdKind::RewardedVideo, 15, [&](bool w) { results.push_back(w); });
  EXPECT_EQ(TextOf("Title"), "Loomlight");
  EXPECT_EQ(TextOf("Tagline"), "Tap the coils. Weave the picture.");
  EXPECT_EQ(TextOf("Status"), "Watch to the end to earn your reward");
  EXPECT_EQ(TextOf("Seconds"), "15");
  // The extra tenth of a second takes the countdown safely past its end in spite of rounding in
  // the frame times.
  engine::Loop::StepSeconds(15.1f);
  EXPECT_EQ(TextOf("Status"), "Reward earned! Tap the cross to collect it");
  ASSERT_TRUE(FindNode("Close"));
  EXPECT_TRUE(FindNode("Close")->Get<engine::Button>()->Press());
  engine::Loop::Step();
  EXPECT_EQ(results, (std::vector<bool>{true}));

  // An interstitial earns nothing, so its status line speaks of continuing, both during the
  // countdown and after it.
  ads.PresentAdvert(AdKind::Interstitial, 5, [](bool) {});
  EXPECT_EQ(TextOf("Status"), "Your game continues in 5 s");
  engine::Loop::StepSeconds(5.1f);
  EXPECT_EQ(TextOf("Status"), "Tap the cross to continue");
}

TEST_F(GameAdPageTest, ConsentAsksInTheGamesWordsAndTheButtonsAnswer) {
  bool granted = false;
  ads.PresentConsent([&](bool g) { granted = g; });
  EXPECT_EQ(TextOf("Title"), "Your privacy");
  // A result of 0 from rfind with position 0 means that the text starts with this sentence; the
  // wording after it is left free.
  EXPECT_EQ(TextOf("Text").rfind("Loomlight shows adverts to stay free.", 0), 0u);
  ASSERT_TRUE(FindNode("Accept"));
  FindNode("Accept")->Get<engine::Button>()->Press();
  EXPECT_TRUE(granted);
  EXPECT_FALSE(ads.IsAskingConsent());

  ads.SetBannerVisible(true);
  EXPECT_EQ(TextOf("Name"), "Loomlight");
  EXPECT_EQ(TextOf("Line"), "Weave every picture, one coil at a time");
}

TEST_F(GameAdPageTest, InstallMakesItThePresenter) {
  GameAdPage::Install();
  // The cast gives null if some other kind of presenter is installed, and the assertion then stops
  // the test before the pointer is used.
  auto* overlay = dynamic_cast<HouseAdOverlay*>(&engine::Services::AdPresenter());
  ASSERT_NE(overlay, nullptr);
  overlay->PresentConsent([](bool) {});
  EXPECT_TRUE(FindNode("Accept"));
  // Answering closes the question, so it is not left pending on the installed presenter.
  overlay->AnswerConsent(false);
}

// LOOM_AD_SHOT=prefix keeps pictures of the advert and the consent dialog for a look.
TEST_F(GameAdPageTest, DrawsOffscreen) {
  ASSERT_TRUE(engine::Graphics::OpenOffscreen({1080, 1920, 1}));
  ads.SetBannerVisible(true);
  ads.PresentAdvert(AdKind::RewardedVideo, 15, [](bool) {});
  // Four seconds into a 15-second advert, the picture shows it in mid-countdown.
  engine::Loop::StepSeconds(4);
  auto img = engine::Graphics::Capture();
  ASSERT_TRUE(img);
  const char* prefix = std::getenv("LOOM_AD_SHOT");
  if (prefix) engine::Png::Save(*img, std::string(prefix) + "-advert.png");
  // The backdrop runs from violet at the top to rose at the bottom.
  const engine::Color top = PixelAt(*img, 540, 1879);
  // Rows count upwards from the bottom of the 1920-pixel picture, so 39 is near the bottom edge
  // and 1879 near the top.
  const engine::Color bottom = PixelAt(*img, 540, 39);
  EXPECT_GT(top.b, top.g);                  // violet: more blue than green
  // Colour channels run from 0 to 1, so the margin of 40 steps out of 255 is about 0.16; a slight
  // difference in red is not enough.
  EXPECT_GT(bottom.r, top.r + 40 / 255.f);  // rose below
  // The advert is dismissed first so that the second picture shows the consent dialog without it.
  ads.advert()->Dismiss();
  ads.PresentConsent([](bool) {});
  engine::Loop::Step();
  img = engine::Graphics::Capture();
  ASSERT_TRUE(img);
  if (prefix) engine::Png::Save(*img, std::string(prefix) + "-consent.png");
  // The paper card in the middle is light; the dimmed edge is dark.
  EXPECT_GT(PixelAt(*img, 150, 619).r, 200 / 255.f);
  // This point is 20 pixels from the left edge, outside the card; its red must stay below about
  // 0.47.
  EXPECT_LT(PixelAt(*img, 20, 1619).r, 120 / 255.f);
}
