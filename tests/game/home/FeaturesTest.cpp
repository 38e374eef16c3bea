/*
 * Checks the spin wheel, the unlocking of features and the coins the shop grants for adverts. The
 * wheel's counters of wins and spins used are static, so a test sets them first and then opens or
 * refreshes the panel to see bar, texts and buttons follow. Spins and pulses need the loop stepped
 * past their length before the result is read. Adverts are answered by the fixture, whose
 * rewardedResult decides whether one counts as watched.
 */
#include <string>

#include "engine/ui/Text.h"
#include "game/core/RC_Handler.h"
#include "game/home/FeaturePanel.h"
#include "game/home/FeatureUnlock.h"
#include "game/home/FeaturesHandler.h"
#include "game/home/ShopHandler.h"
#include "game/home/Spinwheel.h"
#include "game/i18n/Localization.h"
#include "game/shell/CoinsManager.h"
#include "tests/game/home/HomeFixture.h"

using namespace loom;
using engine::Loop;

namespace {

class FeaturesTest : public loomtest::HomeFixture {
 protected:
  static Spinwheel* Wheel() { return engine::FindFirst<Spinwheel>(true); }
  // The bar's first child is the fill image and the label hangs under that, so both helpers depend
  // on this order of children.
  static std::string BarText(Spinwheel* w) {
    return w->panelProgressBar->child(0)->child(0)->Get<engine::Text>()->text();
  }
  static float BarFill(Spinwheel* w) {
    return w->panelProgressBar->child(0)->Get<engine::Image>()->fillAmount();
  }
  // Turns the wheel, lets it stop and the reward display come and go.
  static void Spin(Spinwheel* w, bool fromAd) {
    w->StartSpinwheel(fromAd);
    Loop::StepSeconds(Spinwheel::kSpinSeconds + 0.1f);
  }
  // The player's balance of whatever a reward pays, so a test can compare before and after without
  // knowing where the wheel will stop. A type outside the four gives 0.
  static int Stock(Spinwheel::RewardType t) {
    switch (t) {
      case Spinwheel::RewardType::Coin: return GlobalValues::Coins();
      case Spinwheel::RewardType::Swaps: return GlobalValues::SwapsCount();
      case Spinwheel::RewardType::ExtraSpace: return GlobalValues::ExtraSpaceCount();
      case Spinwheel::RewardType::Undo: return GlobalValues::UndoCount();
    }
    return 0;
  }
};

TEST_F(FeaturesTest, LandingSegmentsAcrossTheBoundaries) {
  struct Case { float z; int segment; };
  // Eight segments of 45 degrees, with the borders at 23, 68 and so on up to 338. Segment 0 wraps
  // over zero, from 338 round to 23. Full turns drop out, so 765 is 45 and lands on 1, and -10 is
  // 350 and lands on 0.
  for (Case c : {Case{0, 0}, Case{22.9f, 0}, Case{23, 1}, Case{67.9f, 1}, Case{68, 2},
                 Case{337.9f, 7}, Case{338, 0}, Case{359.9f, 0}, Case{720 + 45, 1}, Case{-10, 0}}) {
    EXPECT_EQ(Spinwheel::SegmentAt(c.z), c.segment) << c.z;
  }
}

TEST_F(FeaturesTest, ProgressSentenceAndBarBeforeAndAfterTheFifthWin) {
  Spinwheel::SetlevelCompleteCountt(4);
  ColdStart(8);
  GenericUI::showPanel(PanelType::Spin);
  Spinwheel* w = Wheel();
  Localization* loc = Localization::Instance();
  EXPECT_EQ(BarText(w), "4/5");
  EXPECT_NEAR(BarFill(w), 0.8f, 1e-5);
  // The number filled in is what is still missing: 5 - 4 = 1.
  EXPECT_EQ(w->LevelUnlockText->text(), loc->translation("Win {0} more levels to get spin wheel", {1}));
  EXPECT_FALSE(w->exclaimationSign->shown());
  EXPECT_FALSE(w->_spinButton->interactable());
  EXPECT_FALSE(w->isSomethingAvailable());

  Spinwheel::SetlevelCompleteCountt(7);  // the fifth win and two more: never past the target
  // The panel is already open, so it is refreshed by hand to pick up the new count. 7 wins against
  // a target of 5 must show 5/5 and a full bar, not 7/5.
  w->openPanelDeeds();
  EXPECT_EQ(BarText(w), "5/5");
  EXPECT_EQ(BarFill(w), 1);
  EXPECT_EQ(w->LevelUnlockText->text(), loc->translation("Spin Wheel Available"));
  EXPECT_TRUE(w->exclaimationSign->shown());
  EXPECT_TRUE(w->_spinButton->interactable());
  EXPECT_TRUE(w->isSomethingAvailable());
  // The home icon is updated by a call of its own, and its text has spaces round the stroke.
  HomeUI::instance->updateSpinIconText();
  EXPECT_EQ(HomeUI::instance->spinIconTxt->text(), "5 / 5");
}

TEST_F(FeaturesTest, FreeSpinsPayOnceAndTheSecondRaisesTheTarget) {
  ColdStart(8);
  GenericUI::showPanel(PanelType::Spin);
  Loop::StepSeconds(0.5f);
  Spinwheel* w = Wheel();
  for (int spin = 1; spin <= 3; ++spin) {
    SCOPED_TRACE(spin);
    // Fills the count to the target of the moment, which is 5 for the first two spins and 10 for
    // the third.
    Spinwheel::SetlevelCompleteCountt(Spinwheel::totalLevelToGetSpin());
    w->openPanelDeeds();
    const engine::Vec3 before = w->_spinwheel->localAngles();
    w->StartSpinwheel(false);
    // The panel cannot be closed while the wheel turns; the button comes back once the reward
    // display has gone.
    EXPECT_FALSE(w->_closeBtn->interactable());
    Loop::StepSeconds(Spinwheel::kSpinSeconds + 0.1f);
    EXPECT_NE(w->_spinwheel->localAngles().z, before.z);
    const Spinwheel::Rewards r = w->_rewards[static_cast<std::size_t>(w->LandedSegment())];
    // Read after the wheel has stopped, so an unchanged balance below shows that the claim button
    // only closes the display.
    const int paid = Stock(r.rewardType);
    EXPECT_EQ(Spinwheel::levelCompleteCountt(), 0);
    EXPECT_EQ(Spinwheel::spinAvailedCount(), spin);
    // The second spin lifts the target from 5 to 10, and the third leaves it there.
    EXPECT_EQ(Spinwheel::totalLevelToGetSpin(), spin >= 2 ? 10 : 5);
    EXPECT_TRUE(w->_spinwheelRewardPanel->node()->shown());
    EXPECT_TRUE(w->_claimButton->interactable());
    w->_claimButton->Press();  // closes the display, pays nothing more
    Loop::StepSeconds(2);
    EXPECT_EQ(Stock(r.rewardType), paid);
    EXPECT_FALSE(w->_spinwheelRewardPanel->node()->shown());
    EXPECT_TRUE(w->_closeBtn->interactable());
  }
}

TEST_F(FeaturesTest, AdvertSpinKeepsTheProgressAndTheDoublePaysTwiceMore) {
  Spinwheel::SetlevelCompleteCountt(3);
  ColdStart(8);
  GenericUI::showPanel(PanelType::Spin);
  Spinwheel* w = Wheel();
  w->WatchAdForSpinwheel();
  Loop::StepSeconds(Spinwheel::kSpinSeconds + 0.1f);
  // Three wins are too few for a free spin; the advert allows one, and neither the wins nor the
  // count of free spins used may change.
  EXPECT_EQ(Spinwheel::levelCompleteCountt(), 3);
  EXPECT_EQ(Spinwheel::spinAvailedCount(), 0);
  const Spinwheel::Rewards r = w->_rewards[static_cast<std::size_t>(w->LandedSegment())];
  const int afterSpin = Stock(r.rewardType);
  w->ClaimDoubleReward();
  Loop::Step();
  // The double comes on top of what the spin paid: for an amount of 50 it adds 100, which makes
  // 150 in all.
  EXPECT_EQ(Stock(r.rewardType), afterSpin + 2 * r.amount);
  EXPECT_TRUE(w->_claimDoubleButton->interactable());
  // An advert not watched to the end grants nothing and gives the button back.
  ads->rewardedResult = false;
  w->ClaimDoubleReward();
  Loop::Step();
  EXPECT_EQ(Stock(r.rewardType), afterSpin + 2 * r.amount);
  EXPECT_TRUE(w->_claimDoubleButton->interactable());
}

TEST_F(FeaturesTest, UnlockLevelsAndLockTexts) {
  ColdStart(4);
  FeaturesHandler* h = FeaturesHandler::instance;
  Spinwheel* w = Wheel();
  ASSERT_EQ(h->featureSpin.get(), w);
  EXPECT_EQ(w->featureUnlockAt, h->spinWheelUnlock);
  // The border itself: one level below is still locked, the unlock level is open.
  for (int level : {h->spinWheelUnlock - 1, h->spinWheelUnlock}) {
    GlobalValues::SetLevel(level);
    EXPECT_EQ(w->isFeatureUnlocked(), level == h->spinWheelUnlock) << level;
  }
  FeaturePanel* panel = nullptr;
  // Several features have a panel, so the wheel's is picked by the feature it points to.
  for (FeaturePanel* p : engine::FindAll<FeaturePanel>(true))
    if (p->feature.get() == w) panel = p;
  ASSERT_NE(panel, nullptr);
  // The loop above left the level at the unlock, so it goes back below to bring up the lock.
  GlobalValues::SetLevel(3);
  GenericUI::showPanel(PanelType::Spin);
  EXPECT_TRUE(w->panelLockObj->shown());
  EXPECT_EQ(panel->unlockTxt->text(), "Spin Wheel unlocks at Level " + std::to_string(h->spinWheelUnlock));
  Localization::Instance()->SetLanguage(Languages::German);
  // The text is set again by hand after the change of language, with the level filled into the
  // translation.
  panel->setUnlockText();
  EXPECT_EQ(panel->unlockTxt->text(),
            Localization::Instance()->translation(panel->localizationKey, {h->spinWheelUnlock}));
}

TEST_F(FeaturesTest, UnlockPulseOnlyAtAnUnlockLevelAndTheHourlyIconFirst) {
  ColdStart(4);
  FeaturesHandler* h = FeaturesHandler::instance;
  auto* effect = engine::FindFirst<FeatureUnlock>(true);
  ASSERT_NE(effect, nullptr);
  // One level past the unlock nothing pulses and no icon is chosen; only the exact level counts.
  GlobalValues::SetLevel(h->spinWheelUnlock + 1);
  effect->unlockFeature();
  EXPECT_FALSE(effect->node()->shown());
  EXPECT_EQ(effect->targetImg.get(), nullptr);
  GlobalValues::SetLevel(h->spinWheelUnlock);
  effect->unlockFeature();
  EXPECT_EQ(effect->targetImg.get(), effect->spinImg.get());
  EXPECT_TRUE(effect->node()->shown());
  h->hourlyRewardUnlock = h->spinWheelUnlock;  // one level, two unlocks: one icon pulses
  effect->unlockFeature();
  EXPECT_EQ(effect->targetImg.get(), effect->freeRewardImg.get());
  // Half a second into the pulse the chosen icon is off its normal size, while the other must not
  // have moved at all.
  Loop::StepSeconds(0.5f);
  EXPECT_NE(effect->freeRewardImg->node()->transform().localScale().x, 1);
  EXPECT_EQ(effect->spinImg->node()->transform().localScale().x, 1);
}

TEST_F(FeaturesTest, ShopGrantsTheTunableForEachWatchedAdvert) {
  ColdStart(4);
  ShopHandler* shop = ShopHandler::instance.get();
  ASSERT_NE(shop, nullptr);
  const int start = GlobalValues::Coins();
  shop->watchAdToGetCoins();
  shop->watchAdToGetCoins();
  EXPECT_EQ(GlobalValues::Coins(), start + 2 * RC_Handler::rewardCoinsShop);
  RC_Handler::ReadConfigValues({{"Android_Reward_Coins_Shop", 80}});
  shop->watchAdToGetCoins();
  // The first two adverts paid 50 each and the third 80, 180 in all. The 50 is written out because
  // the tunable itself now holds 80.
  EXPECT_EQ(GlobalValues::Coins(), start + 2 * 50 + 80);
  ads->rewardedResult = false;
  shop->watchAdToGetCoins();
  EXPECT_EQ(GlobalValues::Coins(), start + 2 * 50 + 80);
}

}  // namespace
