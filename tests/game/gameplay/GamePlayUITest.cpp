// The gameplay screen's controller on its real interface: the stage bar, leaving, the panels'
// clocks, the ad break, and the win's rewards.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/FakeAds.h"
#include "engine/services/MainThread.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/audio/SFXManager.h"
#include "game/board/DeckGame.h"
#include "game/board/SewingCoilFX.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "game/home/Spinwheel.h"
#include "game/scenes/GamePlayScreen.h"
#include "game/scenes/ToastTemplate.h"
#include "game/shell/CoinWalletTemplate.h"
#include "game/ui/gameplay/GamePlayUI.h"
#include "game/ui/gameplay/PerksController.h"
#include "engine/store/Store.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ToastText.h"
#include "tests/game/rules/RulesBoard.h"

using namespace loom;
using loomtest::ToastText;

namespace {

// Builds the real gameplay screen over a fake advert service. The Home and GamePlay scenes are
// registered as counters, so leaving the screen can be checked without building another scene.
class GamePlayUITest : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ads_ = &loomtest::Installed<engine::FakeAds>();
    // Runs the work queued for the main thread once a frame, so callbacks posted there arrive
    // while a test steps the loop.
    engine::Loop::AddHook(engine::Loop::Phase::Input, [] { engine::MainThread::Pump(); });
    engine::Scenes::Register("Home", [this] { ++homeLoads_; });
    engine::Scenes::Register("GamePlay", [this] { ++gameLoads_; });
    {
      // The sound manager, toast and coins manager are built in one scope with the screen, and the
      // block closes it before the first frame runs.
      engine::ConstructionScope scope;
      sfx_ = engine::Node::Create("SFXManager")->Add<SFXManager>();
      sfx_->LoadClips();
      BuildToast(nullptr);
      BuildCoinsManager(nullptr);
      parts_ = BuildGamePlayScreen();
    }
    ui_ = parts_.ui;
    // One frame passes before any test body, so tests meet a screen that has already started.
    engine::Loop::Step();
  }

  engine::FakeAds* ads_ = nullptr;
  SFXManager* sfx_ = nullptr;
  GamePlayScreenParts parts_;
  GamePlayUI* ui_ = nullptr;
  int homeLoads_ = 0, gameLoads_ = 0;
};

// The bar has room for more stages than this level uses, so the fourth marker must be hidden.
TEST_F(GamePlayUITest, StageBarOfThreeStages) {
  ui_->ActiveStagesBar(3);
  engine::Node* bar = ui_->StageBar->node();
  EXPECT_FALSE(bar->child(3)->shown());
  const auto& sp = ui_->StageProgessSprite;
  // A null marker means the stage has not been reached and its image must not have been set to the
  // passed sprite. The second case jumps from stage 0 to 2, so StageProgress has to fill in marker
  // 1 by itself: passed stages take sp[0], the current one sp[2], and inner images up to the
  // current stage sp[1].
  struct Case { int stage; engine::SpritePtr marker[3]; bool innerMarked[3]; };
  for (const Case& k : {Case{0, {sp[2], nullptr, nullptr}, {true, false, false}},
                        Case{2, {sp[0], sp[0], sp[2]}, {true, true, true}}}) {
    ui_->StageProgress(k.stage);
    for (int i = 0; i < 3; ++i) {
      engine::Node* m = bar->child(i);
      EXPECT_TRUE(m->shown()) << i;
      if (k.marker[i]) EXPECT_EQ(m->Get<engine::Image>()->sprite(), k.marker[i].get()) << k.stage << " " << i;
      else EXPECT_NE(m->Get<engine::Image>()->sprite(), sp[0].get()) << "untouched " << i;
      EXPECT_EQ(m->child(0)->Get<engine::Image>()->sprite() == sp[1].get(), k.innerMarked[i]) << k.stage << " " << i;
    }
  }
}

TEST_F(GamePlayUITest, PreviousLevelNeverGoesBelowOne) {
  GlobalValues::SetLevel(1);
  // False asks for the previous level. At level 1 the number stays put, yet the scene is still
  // loaded.
  ui_->loadLevelScene(false);
  EXPECT_EQ(GlobalValues::Level(), 1);
  // The load is counted only after a step, here and in the other tests that leave the screen.
  engine::Loop::Step();
  EXPECT_EQ(gameLoads_, 1);
}

TEST_F(GamePlayUITest, GoHomeCountsTwiceAndClicks) {
  GlobalValues::sessionLevelCount = 0;
  ui_->GoHome();
  // One call moves the session count from 0 to 2; the value is checked before the step that loads
  // Home.
  EXPECT_EQ(GlobalValues::sessionLevelCount, 2);
  EXPECT_TRUE(sfx_->_click.IsPlaying());
  engine::Loop::Step();
  EXPECT_EQ(homeLoads_, 1);
}

TEST_F(GamePlayUITest, PanelScaleRunsOnAPausedClockAndTheDimDoesNot) {
  engine::BoxTransform* panel = ui_->AdBreakPanel.get();
  // With game time stopped, the panel must still grow to full size while the dim behind it stays
  // at alpha 0. Restoring the scale then lets the dim reach kPanelDim.
  engine::Time::SetScale(0);
  ui_->openPanel(panel);
  // The pause flag is set at once by openPanel, but is read as cleared only after closePanel's
  // animation has had time to finish.
  EXPECT_TRUE(GlobalValues::isGamePause);
  engine::Loop::StepSeconds(0.8f);
  EXPECT_NEAR(panel->localScale().x, 1, 1e-3);
  EXPECT_NEAR(ui_->PanelBG->alpha(), 0, 1e-3);
  engine::Time::SetScale(1);
  engine::Loop::StepSeconds(0.6f);
  EXPECT_NEAR(ui_->PanelBG->alpha(), GamePlayUI::kPanelDim, 1e-3);
  ui_->closePanel();
  engine::Loop::StepSeconds(0.6f);
  EXPECT_FALSE(GlobalValues::isGamePause);
  EXPECT_FALSE(panel->node()->shown());
  EXPECT_FALSE(ui_->PanelBG->node()->shown());  // no invisible dim catching the board's taps
}

TEST_F(GamePlayUITest, AdBreakWithoutAnInterstitialEndsAfterFourPointSevenSeconds) {
  // With no interstitial ready the break has to end on its own clock, and the gift coins are paid
  // all the same.
  ads_->SetReady(engine::AdKind::Interstitial, false);
  const int coins = GlobalValues::Coins();
  ui_->showAdBreakPanel();
  EXPECT_TRUE(ui_->AdPanelImage->node()->shown());
  engine::Loop::StepSeconds(4.6f);
  EXPECT_TRUE(ui_->AdPanelImage->node()->shown());
  EXPECT_EQ(GlobalValues::Coins(), coins + RC_Handler::giftCoins);
  // 4.6 + 0.15 = 4.75 seconds, just past the 4.7 at which the break ends.
  engine::Loop::StepSeconds(0.15f);
  EXPECT_FALSE(ui_->AdPanelImage->node()->shown());
  EXPECT_FALSE(ui_->AdBreakPanel->node()->shown());
}

// The further the needle is from the centre, the smaller the multiplier. The pairs 14.3 and 14.2,
// 8.5 and 8.4, 2.9 and 2.8 sit on either side of each change from 2 up to 5.
TEST_F(GamePlayUITest, NeedleBands) {
  struct Case { float degrees; int multiplier; };
  for (Case k : {Case{18, 2}, Case{14.3f, 2}, Case{14.2f, 3}, Case{8.5f, 3}, Case{8.4f, 4},
                 Case{2.9f, 4}, Case{2.8f, 5}, Case{0, 5}})
    EXPECT_EQ(GamePlayUI::MultiplierFor(k.degrees), k.multiplier) << k.degrees;
  struct Angle { float z, deflection; };
  // Angles come as 0 to 360, so a swing to the other side reads as 342 and must count as 360 - 342
  // = 18 degrees from the centre.
  for (Angle a : {Angle{0, 0}, Angle{18, 18}, Angle{342, 18}, Angle{350, 10}, Angle{359.5f, 0.5f}})
    EXPECT_NEAR(GamePlayUI::DeflectionOf(a.z), a.deflection, 1e-3) << a.z;
}

TEST_F(GamePlayUITest, ClaimGivesTheBaseRewardAndAdvancesOnce) {
  GlobalValues::SetLevel(1);
  const int coins = GlobalValues::Coins();
  ui_->showWinPanel(10);
  EXPECT_EQ(ui_->coinAmountTxt->text(), "10");
  ui_->ClaimCoin();
  // The second claim and the advert after it must add neither coins nor a level: the total is one
  // reward of 10 and one step from level 1 to 2.
  ui_->ClaimCoin();
  ui_->watchAdToGetDoubleReward();  // the advert completes: nothing more
  EXPECT_EQ(GlobalValues::Coins(), coins + 10);
  EXPECT_EQ(GlobalValues::Level(), 2);
  // Home is still not loaded after 3.0 seconds and is loaded by 3.2, so the way home starts a
  // little over three seconds after the claim.
  engine::Loop::StepSeconds(3.0f);
  EXPECT_EQ(homeLoads_, 0);
  engine::Loop::StepSeconds(0.2f);
  EXPECT_EQ(homeLoads_, 1);
}

TEST_F(GamePlayUITest, DoubleRewardWithTheNeedleAtFive) {
  GlobalValues::SetLevel(1);
  const int coins = GlobalValues::Coins();
  ui_->showWinPanel(10);
  // Set by hand, with no frame stepped before the reward is read, so the payment is exactly 10 × 5
  // = 50. The claim that follows adds nothing.
  ui_->rewardMultiplier = 5;
  ui_->watchAdToGetDoubleReward();
  ui_->ClaimCoin();
  EXPECT_EQ(GlobalValues::Coins(), coins + 50);
  EXPECT_EQ(GlobalValues::Level(), 2);
}

// Once a reward is taken, by either button, the needle rests where it stood and neither
// button offers another: also when the reward is taken before the needle has started.
TEST_F(GamePlayUITest, ATakenRewardStopsTheNeedleAndBothButtons) {
  struct Case { const char* name; bool advert, needleStarted; };
  for (Case c : {Case{"claim", false, true}, Case{"advert", true, true}, Case{"early claim", false, false}}) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh screen, as a taken reward cannot be taken again. The test framework
    // makes the first SetUp and the last TearDown, so the calls stay paired.
    TearDown();
    SetUp();
    GlobalValues::SetLevel(1);
    ui_->showWinPanel(10);
    auto angle = [&] { return ui_->multiplierNeedle->localAngles().z; };
    if (c.needleStarted) {
      // Waits for the needle to leave 0, for at most 600 frames, so one that never starts fails
      // the assertion below instead of hanging the test.
      for (int i = 0; i < 60 * 10 && angle() == 0; ++i) engine::Loop::Step();
      engine::Loop::StepSeconds(0.8f);  // swinging, the buttons shown
      ASSERT_NE(angle(), 0);
    } else {
      // The reward screen has begun; its animation starts the needle a little later.
      for (int i = 0; i < 60 * 10 && !engine::FindNode("Screen2"); ++i) engine::Loop::Step();
      // The reward screen exists but the needle has not moved, which is the moment the early claim
      // is meant to hit.
      ASSERT_EQ(angle(), 0);
    }
    ASSERT_TRUE(ui_->doubleRewardBtn->interactable());
    if (!c.needleStarted) ui_->ClaimCoin();  // the buttons are not shown yet: as an operation would
    else if (c.advert) ASSERT_TRUE(ui_->doubleRewardBtn->Press());
    else ASSERT_TRUE(ui_->claimBtn->Press());
    ASSERT_TRUE(ui_->rewardClaimed);
    const float rest = angle();
    // Taken after the reward, so the advert case's own advert is already included and only a
    // further one would change the count.
    const std::size_t adverts = ads_->shown.size();
    // 11 × 0.25 = 2.75 seconds, which stays short of the three seconds after which Home loads.
    for (int i = 0; i < 11; ++i) {  // until just before the way home
      engine::Loop::StepSeconds(0.25f);  // the coins fly; the reward screen's animation runs on
      // Compared exactly, because the needle must not move at all once the reward is taken.
      EXPECT_EQ(angle(), rest) << i;
    }
    EXPECT_FALSE(ui_->doubleRewardBtn->interactable());
    EXPECT_FALSE(ui_->claimBtn->interactable());
    EXPECT_FALSE(ui_->doubleRewardBtn->Press());
    ui_->watchAdToGetDoubleReward();  // a script's call shows no advert either
    EXPECT_EQ(ads_->shown.size(), adverts);
  }
}

TEST_F(GamePlayUITest, NoAdvertChangesNothing) {
  GlobalValues::SetLevel(1);
  // Without an advert to show, the button must leave the reward unclaimed, so the player can still
  // take the base one.
  ads_->SetAllReady(false);
  const int coins = GlobalValues::Coins();
  ui_->showWinPanel(10);
  ui_->watchAdToGetDoubleReward();
  EXPECT_FALSE(ui_->rewardClaimed);
  EXPECT_EQ(GlobalValues::Coins(), coins);
  EXPECT_EQ(GlobalValues::Level(), 1);
}

TEST_F(GamePlayUITest, PerkLevelShowsThePerkBoxAndAddsThePerk) {
  GlobalValues::SetLevel(3);
  ui_->showWinPanel(10);
  EXPECT_TRUE(ui_->PerkContainer->shown());
  EXPECT_FLOAT_EQ(ui_->WinPanelCoin->localPosition().x, -160);
  // The panel picks the perk, so the stock is read through rewardType and the test holds for
  // whichever was chosen. It must be called after showWinPanel, which sets that type.
  auto count = [&] {
    switch (ui_->rewardType) {
      case RewardType::Undo: return GlobalValues::UndoCount();
      case RewardType::ExtraSpace: return GlobalValues::ExtraSpaceCount();
      default: return GlobalValues::SwapsCount();
    }
  };
  const int before = count();
  ui_->ClaimCoin();
  EXPECT_EQ(count(), before + 1);

  // A delay of 0 turns perk levels off altogether. With a delay of 3, level 6 counts and 4 does
  // not, and level 0 is excluded although it divides evenly.
  RC_Handler::perkRewardLevelDelay = 0;
  for (int level : {0, 1, 3, 6, 30}) EXPECT_FALSE(GamePlayUI::IsPerkLevel(level)) << level;
  RC_Handler::perkRewardLevelDelay = 3;
  EXPECT_FALSE(GamePlayUI::IsPerkLevel(0));
  EXPECT_FALSE(GamePlayUI::IsPerkLevel(4));
  EXPECT_TRUE(GamePlayUI::IsPerkLevel(6));
}

TEST_F(GamePlayUITest, SpinCountAboveTheTargetShowsAFullBar) {
  GlobalValues::SetLevel(2);
  // Winning raises the stored 7 to 8, above the target of 5. The stored count keeps the 8, while
  // the text stops at 5 / 5 and the fill at 1.
  Spinwheel::SetlevelCompleteCountt(7);
  ui_->showWinPanel(10);
  EXPECT_FALSE(ui_->PerkContainer->shown());
  EXPECT_EQ(Spinwheel::levelCompleteCountt(), 8);
  engine::Node* bar = ui_->spinProgressBar->node();
  EXPECT_EQ(bar->child(1)->Get<engine::Text>()->text(), "5 / 5");
  bool done = false;
  ui_->fillSpinProgress([&] { done = true; });
  // The completion callback sets a local by reference, so the loop runs long enough for it to fire
  // inside the test.
  engine::Loop::StepSeconds(1);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(bar->child(0)->Get<engine::Image>()->fillAmount(), 1);
}

}  // namespace

// ---- the booster bar, out of space and fail ----------------------------------------------

namespace {

class PerkBarTest : public GamePlayUITest {
 protected:
  PerksController* perks() { return PerksController::instance; }
  // Children of a booster's button by index: 1 is the stock badge, 2 the price, 3 the lock with
  // its level text, and 4 the cover shown while the booster cannot be used.
  engine::Node* Cover(int id, int child) { return perks()->PerksParent->child(id)->child(child); }
};

TEST_F(PerkBarTest, UnlocksOnlyOnTheFirstStartOfItsLevel) {
  struct Case { int level; bool undo, extra; };
  // Level 12 lies past both unlock levels and neither booster is unlocked at that point, yet
  // nothing opens: a level only unlocks the booster that is due exactly there.
  for (Case c : {Case{5, true, false}, Case{12, false, false}, Case{10, false, true}}) {
    GlobalValues::SetLevel(c.level);
    perks()->CheckPerkUnlock();
    EXPECT_EQ(PerksController::IsUnlocked(0), c.undo) << c.level;
    EXPECT_EQ(PerksController::IsUnlocked(1), c.extra) << c.level;
    if (c.undo || c.extra) {
      EXPECT_TRUE(perks()->PerkUnlockPnl->shown());
    }
    perks()->OnClaim();
    engine::Loop::StepSeconds(1);
    // Clears both records, so the next case starts with everything locked again.
    engine::Store::Get().WriteInt(PerksController::UnlockKey(0), 0);
    engine::Store::Get().WriteInt(PerksController::UnlockKey(1), 0);
  }
  GlobalValues::SetLevel(5);
  perks()->CheckPerkUnlock();
  perks()->OnClaim();
  engine::Loop::StepSeconds(1);
  // The unlock is already stored, so the same level does not present it a second time.
  perks()->CheckPerkUnlock();  // a later start of level 5
  EXPECT_FALSE(perks()->PerkUnlockPnl->shown());
}

// The deck filled before the unlock was due: the presentation waits behind the offer and
// comes once it has gone; an offer that covers an open presentation leaves its button unlocked.
TEST_F(PerkBarTest, TheUnlockWaitsBehindTheOfferAndACoveredOneStillUnlocksItsButton) {
  GlobalValues::SetLevel(10);
  // Marks the out-of-space offer as running, which is what holds the unlock back.
  GlobalValues::SpaceOutAnim = true;
  ui_->openPanel(ui_->outOfSpacePanel.get());
  perks()->CheckPerkUnlock();
  EXPECT_FALSE(perks()->PerkUnlockPnl->shown());
  EXPECT_FALSE(PerksController::IsUnlocked(1));
  EXPECT_EQ(ui_->currPanel(), ui_->outOfSpacePanel.get());
  GlobalValues::SpaceOutAnim = false;
  ui_->closePanel();
  // CheckPerkUnlock is not called again: the waiting unlock has to present itself once the offer
  // has closed.
  engine::Loop::StepSeconds(1.2f);
  EXPECT_TRUE(perks()->PerkUnlockPnl->shown());
  // The unlock is recorded when the panel appears, before the Claim, while the button keeps its
  // lock cover for the presentation.
  EXPECT_TRUE(PerksController::IsUnlocked(1));
  EXPECT_TRUE(Cover(1, 3)->shown());  // drawn locked until its Claim...

  GlobalValues::SpaceOutAnim = true;
  ui_->openPanel(ui_->outOfSpacePanel.get());  // ...or until the offer covers it
  EXPECT_FALSE(perks()->PerkUnlockPnl->shown());
  EXPECT_FALSE(Cover(1, 3)->shown());
  EXPECT_TRUE(Cover(1, 0)->shown());
}

TEST_F(PerkBarTest, LockedButtonsReadTheirLevelAndAnUnavailableOneRefusesTheTap) {
  perks()->InitPerksUI();
  EXPECT_TRUE(Cover(2, 3)->shown());
  EXPECT_EQ(Cover(2, 3)->child(1)->Get<engine::Text>()->text(), "Level 15");
  // Writing the record does not redraw the bar, so InitPerksUI is called again to read it.
  engine::Store::Get().WriteInt(PerksController::UnlockKey(0), 1);
  perks()->InitPerksUI();
  EXPECT_FALSE(Cover(0, 3)->shown());
  EXPECT_TRUE(Cover(0, 4)->shown());  // no record yet
  perks()->OnClickPerkBtn(0);
  // The tap on the unavailable booster is refused and the starting stock of one is not spent.
  EXPECT_EQ(GlobalValues::UndoCount(), 1);
}

TEST_F(PerkBarTest, StockFirstThenCoinsThenTheShopAndOneTapPerLock) {
  engine::Store::Get().WriteInt(PerksController::UnlockKey(2), 1);
  perks()->InitPerksUI();
  GlobalValues::SetSwapsCount(2);
  perks()->OnClickPerkBtn(2);
  perks()->OnClickPerkBtn(2);  // within the lock: ignored
  // Two taps cost a single unit, 2 down to 1. The first tap clears isPerkLoaded, and it is set
  // again within 1.1 seconds.
  EXPECT_EQ(GlobalValues::SwapsCount(), 1);
  EXPECT_FALSE(PerksController::isPerkLoaded);
  engine::Loop::StepSeconds(1.1f);
  EXPECT_TRUE(PerksController::isPerkLoaded);
  GlobalValues::SetSwapsCount(0);
  GlobalValues::SetCoins(250);
  perks()->OnClickPerkBtn(2);
  // With no stock left the price of 200 is taken from the coins: 250 - 200 = 50.
  EXPECT_EQ(GlobalValues::Coins(), 50);
  engine::Loop::StepSeconds(1.1f);
  GlobalValues::SetCoins(150);
  perks()->OnClickPerkBtn(2);
  // 150 coins do not cover the 200, so nothing is charged, and the refused tap does not start the
  // lock either.
  EXPECT_EQ(GlobalValues::Coins(), 150);
  EXPECT_EQ(ToastText(), "Not Enough Coins");
  EXPECT_TRUE(PerksController::isPerkLoaded);
}

// Each booster's row: its unlock level, price and stock as the bar shows them, its lock text,
// and the unlock panel its level opens with its title.
TEST_F(PerkBarTest, EveryBoosterUnlocksAtItsLevelWithItsPriceAndStock) {
  struct Case { BoosterId id; int level, price, stock; const char* title; };
  const Case cases[] = {
      {BoosterId::Undo, 5, 50, 1, "Undo"},
      {BoosterId::ExtraSpace, 10, 120, 1, "ExtraSpace"},
      {BoosterId::Shuffle, 15, 200, 1, "Shuffle Coil"},
      {BoosterId::Magnet, 20, 300, 1, "Magnet"},
  };
  ASSERT_EQ(perks()->PerksParent->childCount(), 4);
  EXPECT_EQ(PerksController::MagnetUnlockOn, 20);
  for (const Case& c : cases) {
    // The stored number of the id serves as the button's child index, the index into the price
    // table and the key of the unlock record.
    const int id = Stored(c.id);
    SCOPED_TRACE(c.title);
    EXPECT_EQ(BoosterRow(c.id).unlockLevel, c.level);
    EXPECT_EQ(PerksController::PerkPrice[static_cast<std::size_t>(id)], c.price);
    EXPECT_EQ(PerksController::GetPerkCount(id), c.stock);
    perks()->InitPerksUI();
    EXPECT_EQ(Cover(id, 3)->child(1)->Get<engine::Text>()->text(), "Level " + std::to_string(c.level));
    EXPECT_EQ(Cover(id, 2)->child(1)->Get<engine::Text>()->text(), std::to_string(c.price));
    // The loop climbs through 5, 10, 15 and 20 without clearing earlier unlocks, so each check
    // should present only the booster that is newly due.
    GlobalValues::SetLevel(c.level);
    perks()->CheckPerkUnlock();
    EXPECT_TRUE(PerksController::IsUnlocked(id));
    EXPECT_TRUE(perks()->PerkUnlockPnl->shown());
    EXPECT_EQ(perks()->PanelTitleTxt->text(), c.title);
    perks()->OnClaim();
    engine::Loop::StepSeconds(1);
    EXPECT_FALSE(Cover(id, 3)->shown());
    EXPECT_TRUE(Cover(id, 1)->shown());  // the stock's badge
  }
}

// Magnet with no room in the deck for its pull: the toast, and nothing is paid.
TEST_F(PerkBarTest, MagnetWithoutRoomForItsPullIsRefusedUnpaid) {
  engine::Store::Get().WriteInt(PerksController::UnlockKey(3), 1);
  perks()->InitPerksUI();
  const std::vector<engine::MaterialPtr> materials(8, engine::Material::Create("coil.open", engine::Color::White()));
  SewingCoilFX::activeMaterials = &materials;
  DeckGame* deck = DeckGame::Create(nullptr);
  loomtest::RulesBoard board = loomtest::MakeBoard({"AAAAAAA", "AAAAAAA"});
  deck->Rules().StartStage(board.stage, board.colours);
  // Puts six coils with six different ids into the deck, which leaves too little room for the
  // magnet's pull.
  for (int c = 1; c <= 6; ++c) deck->SetinToDeck(c, nullptr, true, {});
  // The bar still offers the booster: room in the deck is checked on the tap, not when
  // availability is drawn.
  EXPECT_TRUE(perks()->IsAvailable(3));
  EXPECT_FALSE(Cover(3, 4)->shown());
  perks()->OnClickPerkBtn(3);
  EXPECT_EQ(ToastText(), "no Space Avaliable");
  EXPECT_EQ(GlobalValues::MagnetCount(), 1);
  // A refusal leaves the stock at 1, takes no tap lock and adds nothing to the deck's six coils.
  EXPECT_TRUE(PerksController::isPerkLoaded);
  EXPECT_EQ(deck->_coilId.size(), 6u);
  // Without stock or coins too: the refusal comes first, not the shop.
  GlobalValues::SetMagnetCount(0);
  GlobalValues::SetCoins(0);
  perks()->OnClickPerkBtn(3);
  EXPECT_EQ(ToastText(), "no Space Avaliable");
}

// Leaving loads a scene, which ends this screen: one leave per test.
void LeaveFailPanelAt(GamePlayUI* ui, int level) {
  // The level is set before the panel opens, since it decides where closing leads; the final step
  // lets the requested scene load be counted.
  GlobalValues::SetLevel(level);
  ui->showLvlFailPanel();
  EXPECT_TRUE(ui->failPanel->shown());
  ui->closeFailPanel();
  engine::Loop::Step();
}

// Level 3 is the last one that restarts the game scene, and level 4, tested next, is the first
// that goes home.
TEST_F(PerkBarTest, LeavingTheFailPanelBelowLevelFourRestarts) {
  LeaveFailPanelAt(ui_, 3);
  EXPECT_EQ(gameLoads_, 1);
  EXPECT_EQ(homeLoads_, 0);
}

TEST_F(PerkBarTest, LeavingTheFailPanelFromLevelFourGoesHome) {
  LeaveFailPanelAt(ui_, 4);
  EXPECT_EQ(gameLoads_, 0);
  EXPECT_EQ(homeLoads_, 1);
}

}  // namespace
