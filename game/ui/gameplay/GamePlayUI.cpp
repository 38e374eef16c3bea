/*
 * Runs the level screen from the first stage to the way out. Created() and Started() subscribe to
 * the controller's and the board's events, which drive the stage bar, the out-of-space offer and
 * the win and fail panels; Destroyed() undoes this. OpenWith() and closePanel() share one current
 * panel, one dimmed background and the global pause flag, while the win and fail panels are shown
 * directly. Revives hang on GlobalValues::SpaceOutAnim and win rewards on rewardClaimed, so each
 * is granted once, and PayReward() ends by scheduling the return home.
 */
#include "game/ui/gameplay/GamePlayUI.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/services/Services.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/board/DeckGame.h"
#include "game/ui/gameplay/PerksController.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "game/shell/ChallengeRun.h"
#include "game/quickweave/QuickWeaveRun.h"
#include "game/shell/GenericUI.h"
#include "game/shell/Sample_Missions.h"
#include "game/level/GameController.h"
#include "game/shell/SpinCounter.h"
#include "game/i18n/Localization.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/MyAdHandler.h"
#include "game/services/PlayerTracker.h"
#include "game/shell/CoinsManager.h"
#include "game/shell/Toast.h"

namespace loom {

using namespace engine;

namespace {

// The booster bar's height (reference units): it slides this far and more out of sight.
constexpr float kPerkBarHeight = 170;

// The fraction is dropped, not rounded: a factor of 1.5 on 25 coins gives 37.
int BaseReward(int rewardCoins) {
  return static_cast<int>(RC_Handler::Level_Complete_reward * static_cast<float>(rewardCoins));
}

}  // namespace

namespace {
// The navigator's own coin label: hidden while the screen shows its counter.
Node* NavigatorCoinLabel() {
  // The text's parent is returned so that the whole label can be hidden, not just its number. It
  // is null when there is no navigator or no text.
  GenericUI* nav = GenericUI::instance;
  return nav && nav->genericCoinTxt ? nav->genericCoinTxt->node()->parent() : nullptr;
}
}  // namespace

void GamePlayUI::Created() {
  // The level's run, as the controller reports it.
  levelBegun_ = GameController::levelBegun.Subscribe([this](int stages) { ActiveStagesBar(stages); });
  // The booster bar's visibility is set before the markers are updated, and only when the level's
  // assets are there to say which it should be.
  stageStarted_ = GameController::stageStarted.Subscribe([this](int stage) {
    if (const GameController* gc = GameController::instance; gc && gc->levelAssets)
      HideGameUI(gc->levelAssets->HideUI);
    StageProgress(stage);
  });
  levelWon_ = GameController::levelWon.Subscribe([this](int reward) {
    // The markers are brought up to date before the win panel's delay begins, while the stage bar
    // can still be seen.
    if (const GameController* gc = GameController::instance) StageProgress(gc->CurStage_);
    showWinPanel(reward);
  });
  levelFailed_ = GameController::levelFailed.Subscribe([this] { showLvlFailPanel(); });
}

void GamePlayUI::Started() {
  instance = this;
  AnalyticsEvents::StartService();
  if (coinLabel && CoinsManager::instance) {
    // The wallet writes to one label at a time. This screen's label takes over here, and
    // Destroyed() hands the navigator's back.
    CoinsManager::instance->SetCoinText(coinLabel.get());
    if (Node* own = NavigatorCoinLabel()) own->SetShown(false);
  }
  if (playOnPriceTxt) playOnPriceTxt->SetText(std::to_string(RC_Handler::priceRevive));
  ShowLevelTitle();
  // The flag stops a second subscription and tells Destroyed() whether there is one to remove.
  if (!outOfMovesSubscribed_) {
    outOfMovesSub_ = DeckGame::outOfMoves.Subscribe([this] { showOutOfMovesPanel(); });
    outOfMovesSubscribed_ = true;
  }
  // A language chosen mid-level (the settings panel) retitles the screen.
  if (!languageSubscribed_) {
    languageSub_ = Localization::OnLanguageUpdated().Subscribe([this] {
      ShowLevelTitle();
      shownMultiplier_ = -1;  // the swinging needle relabels in the new language
    });
    languageSubscribed_ = true;
  }
}

void GamePlayUI::ShowLevelTitle() {
  if (!LevelText) return;
  // Quick Weave shows its name alone. Otherwise a challenge's own level takes the place of the
  // stored one, with its section in front.
  if (QuickWeaveRun::Active()) {
    LevelText->SetText(Localization::Translate("Quick Weave"));
    return;
  }
  const int level = ChallengeRun::Active() ? ChallengeRun::Level() : GlobalValues::Level();
  std::string title = Localization::Translate("Level {0}", {FormatArg(level)});
  if (ChallengeRun::Active()) {
    const char* section = ChallengeRun::SectionKey(ChallengeRun::Section());
    title = Localization::Translate(section) + " · " + title;
  }
  LevelText->SetText(title);
}

void GamePlayUI::Destroyed() {
  GameController::levelBegun.Unsubscribe(levelBegun_);
  GameController::stageStarted.Unsubscribe(stageStarted_);
  GameController::levelWon.Unsubscribe(levelWon_);
  GameController::levelFailed.Unsubscribe(levelFailed_);
  // Another screen may already have put itself here, and its pointer must not be cleared.
  if (instance == this) instance = nullptr;
  if (languageSubscribed_) Localization::OnLanguageUpdated().Unsubscribe(languageSub_);
  if (outOfMovesSubscribed_) DeckGame::outOfMoves.Unsubscribe(outOfMovesSub_);
  outOfMovesSubscribed_ = false;
  languageSubscribed_ = false;
  // The wallet must stop pointing at this screen's label before the label goes, so the navigator's
  // text is handed over and shown again.
  if (coinLabel && CoinsManager::instance && GenericUI::instance && GenericUI::instance->genericCoinTxt) {
    CoinsManager::instance->SetCoinText(GenericUI::instance->genericCoinTxt.get());
    if (Node* own = NavigatorCoinLabel()) own->SetShown(true);
  }
}

// ---- panels ------------------------------------------------------------------------------

void GamePlayUI::OpenWith(BoxTransform* panel, bool fromTransparent) {
  if (!panel) return;
  SFXManager::PlayCue(SoundType::NewOpenPanel);
  GlobalValues::isGamePause = true;
  if (currPanel_) {
    // An unlock presentation covered before its Claim: its booster's button is unlocked now.
    PerksController* perks = PerksController::instance;
    if (perks && currPanel_->node()->shown() && currPanel_->node() == perks->PerkUnlockPnl.get() && panel != currPanel_.get())
      perks->InitPerksUI();
    // The previous panel is hidden at once, without a closing animation. If it is the same panel,
    // it is shown again below and pops afresh.
    currPanel_->node()->SetShown(false);
  }
  currPanel_ = panel;
  if (Image* bg = PanelBG.get()) {
    // A fade left from closePanel() would otherwise go on towards 0 and work against the new one.
    KillTweens(bg);
    bg->node()->SetShown(true);
    float to = kPanelDim;
    if (fromTransparent) {
      // The image's present alpha is the goal of this fade, so it has to be read before it is set
      // to 0.
      to = bg->alpha();
      bg->SetAlpha(0);
    }
    TweenFade(bg, to, 0.5f).Eased(Ease::OutExpo);
  }
  panel->node()->SetShown(true);
  // The panel starts from nothing, and any shrink still running on it is stopped before the pop
  // begins.
  panel->SetLocalScale(Vec3::Zero());
  KillTweens(panel);
  TweenScale(panel, 1.f, 0.7f).Eased(Ease::OutBack).Unscaled();
}

void GamePlayUI::openPanel(BoxTransform* panel) { OpenWith(panel, false); }

bool GamePlayUI::PanelShowing() const {
  // The flag counts as a panel because the offer opens only after the play area has slid away. The
  // fail panel is asked separately, since it never becomes currPanel_.
  if (GlobalValues::SpaceOutAnim) return true;
  if (currPanel_ && currPanel_->node()->shownInTree()) return true;
  return failPanel && failPanel->shownInTree();
}

void GamePlayUI::AfterUpdate() {
  // The navigator's panels (the back key's Exit) lift the pause as they close; the offer in
  // front of a full deck keeps it.
  if (outOfSpacePanel && outOfSpacePanel->node()->shownInTree()) GlobalValues::isGamePause = true;
}
void GamePlayUI::openPanelWithSolidBG(BoxTransform* panel) { OpenWith(panel, true); }

void GamePlayUI::closePanel() {
  BoxTransform* panel = currPanel_.get();
  if (!panel) return;  // nothing was ever opened
  SFXManager::PlayCue(SoundType::NewOpenPanel);
  // The shrink starts from full size even if the opening pop was cut short.
  panel->SetLocalScale(Vec3::One());
  KillTweens(panel);
  TweenScale(panel, 0.3f, 0.5f).Eased(Ease::InBack).Unscaled();
  // The callback holds references to the two objects and not to this screen, and checks each
  // before use, as either may be gone when the fade ends.
  Ref<BoxTransform> closing = panel;
  Ref<Image> bg = PanelBG;
  auto done = [closing, bg] {
    GlobalValues::isGamePause = false;
    if (closing) closing->node()->SetShown(false);
    // A dim at alpha 0 would still catch taps meant for the board.
    if (bg) bg->node()->SetShown(false);
  };
  // Without a background there is no fade to wait for, so the pause lifts and the panel hides
  // immediately.
  if (!PanelBG) {
    done();
    return;
  }
  KillTweens(PanelBG.get());
  TweenFade(PanelBG.get(), 0, 0.5f).Eased(Ease::InExpo).WhenDone(done);
}

void GamePlayUI::hideCurrOpenPanels() {
  // Only the panel is hidden; the dim, the pause flag and currPanel_ stay as they were.
  if (currPanel_) currPanel_->node()->SetShown(false);
}

void GamePlayUI::openSettingsPanel() {
  // The screen's own settings panel comes first, and the navigator's is used when there is none.
  if (settingsPanel) {
    settingsPanel->SetShown(true);
    return;
  }
  GenericUI::showPanel(PanelType::Settings);
}

void GamePlayUI::exitGame() { Services::Application().Quit(); }

void GamePlayUI::showToast(const std::string& message) {
  if (Toast::instance) Toast::instance->Show(message, 1.5f);
}

void GamePlayUI::openShopPane() { GenericUI::openShopPanel(); }

// ---- stage bar ---------------------------------------------------------------------------

void GamePlayUI::ActiveStagesBar(int T_stages) {
  if (!StageBar) return;
  Node* bar = StageBar->node();
  // Markers are only switched on here, and stages beyond the bar's children are ignored.
  for (int i = 0; i < T_stages && i < bar->childCount(); ++i) bar->child(i)->SetShown(true);
}

void GamePlayUI::StageProgress(int CurStage) {
  if (!StageBar) return;
  Node* bar = StageBar->node();
  // With CurStage 2, markers 0 and 1 get sprite 0 and marker 2 gets sprite 2. A marker with
  // exactly one child also gets sprite 1 on that child. Later markers are untouched.
  for (int i = 0; i <= CurStage && i < bar->childCount(); ++i) {
    Node* marker = bar->child(i);
    if (Image* img = marker->Get<Image>())
      img->SetSprite(StageProgessSprite[i == CurStage ? 2 : 0]);
    if (marker->childCount() == 1)
      if (Image* inner = marker->child(0)->Get<Image>()) inner->SetSprite(StageProgessSprite[1]);
  }
}

void GamePlayUI::HideGameUI(bool hide) {
  // The choice is remembered because ShowPlayInterface() brings the bar back after a revive and
  // must not show one the level hides.
  perksHidden_ = hide;
  if (perksParent) perksParent->SetShown(!hide);
}

// ---- out of space, revive and fail -------------------------------------------------------

void GamePlayUI::showOutOfMovesPanel() {
  SFXManager::PlayCue(SoundType::FailedLevels);
  Ref<GamePlayUI> self(this);
  if (BoxTransform* things = gameplayThingsTransform.get()) {
    // The offer opens from the end of this slide. The play area is hidden first and then moved
    // back to (0, 0), so the jump isn't seen.
    KillTweens(things);
    Ref<BoxTransform> ref = things;
    TweenAnchorPosY(things, 500, 0.5f).WhenDone([self, ref] {
      if (ref) {
        ref->node()->SetShown(false);
        ref->SetAnchoredPosition({0, 0});
      }
      // The offer may already be taken or declined within the slide.
      if (self && GlobalValues::SpaceOutAnim && self->outOfSpacePanel) self->openPanel(self->outOfSpacePanel.get());
    });
  } else if (outOfSpacePanel) {
    openPanel(outOfSpacePanel.get());
  }
  if (BoxTransform* bar = perksParentTransform.get()) {
    // The home position is read once, before the first slide; a call during a slide would
    // otherwise record a displaced one.
    if (!perksHomeKnown_) perksHome_ = bar->anchoredPosition(), perksHomeKnown_ = true;
    KillTweens(bar);
    Ref<BoxTransform> ref = bar;
    // The slide covers 310 + 170 = 480 units, so a bar resting at y = 0 goes to -480.
    const Vec2 home = perksHome_;
    // Down and out of sight; back at its own place once hidden.
    TweenAnchorPosY(bar, home.y - 310 - kPerkBarHeight, 0.5f).WhenDone([ref, home] {
      if (!ref) return;
      ref->node()->SetShown(false);
      ref->SetAnchoredPosition(home);
    });
  }
  GenericUI::hideActivePanel();
}

void GamePlayUI::ShowPlayInterface() {
  // Both slides are killed before the positions are restored, or one still running would carry its
  // element off again and hide it at the end.
  if (BoxTransform* bar = perksParentTransform.get()) {
    KillTweens(bar);
    if (perksHomeKnown_) bar->SetAnchoredPosition(perksHome_);
  }
  if (BoxTransform* things = gameplayThingsTransform.get()) {
    KillTweens(things);
    things->SetAnchoredPosition({0, 0});
  }
  if (gamePlayThings) gamePlayThings->SetShown(true);
  if (perksParent) perksParent->SetShown(!perksHidden_);
}

void GamePlayUI::Revive() {
  // Clearing the flag first marks the offer as taken: playOnCoins() and ExtraChance() check it, so
  // a second tap or a late advert doesn't revive again.
  GlobalValues::SpaceOutAnim = false;
  CallLater("closePanel", 0.8f);
  // The extra space goes through the perks controller when there is one, and straight to the board
  // otherwise.
  if (PerksController::instance) PerksController::instance->ExtraSpace();
  else if (DeckGame::instance) DeckGame::instance->SetToExtraSpaceBtn(true);
}

void GamePlayUI::playOnCoins() {
  if (!GlobalValues::SpaceOutAnim) return;
  // Having exactly the price is enough. With less, the shop opens and the flag stays set, so the
  // offer can still be accepted afterwards.
  if (GlobalValues::Coins() < RC_Handler::priceRevive) {
    GenericUI::openShopPanel();
    return;
  }
  Revive();
  CoinsManager::Spend(RC_Handler::priceRevive);
  ShowPlayInterface();
}

void GamePlayUI::watchAdToPlayOn() {
  SFXManager::PlayCue(SoundType::Click);
  // The advert can outlast this screen, so the callback holds a reference it can test.
  Ref<GamePlayUI> self(this);
  MyAdHandler::showRewardAd("Revive", [self](bool b) {
    if (self) self->ExtraChance(b);
  });
}

void GamePlayUI::ExtraChance(bool b) {
  if (!b) return;
  ShowPlayInterface();
  // Showing the interface alone would leave the offer open over a full deck: free room as the
  // coin revive does, unless the offer was already taken.
  if (GlobalValues::SpaceOutAnim) Revive();
}

void GamePlayUI::closeOutofSpcaePnl() {
  // The fail panel appears right away, while the offer is still shrinking and its dim fading.
  closePanel();
  showLvlFailPanel();
}

void GamePlayUI::showLvlFailPanel() {
  SFXManager::PlayCue(SoundType::FailedLevels);
  // This bypasses OpenWith(), so it changes neither the dim, the pause flag nor currPanel_.
  if (gamePlayThings) gamePlayThings->SetShown(false);
  if (perksParent) perksParent->SetShown(false);
  if (failPanel) failPanel->SetShown(true);
}

void GamePlayUI::tryAgain() {
  // An exception from the sound or the advert is only logged, so the restart below still happens.
  try {
    SFXManager::PlayCue(SoundType::Click);
    MyAdHandler::showInterstitial();
  } catch (const std::exception& e) {
    Log::Warning(std::string("Exception : ") + e.what());
  } catch (...) {
    Log::Warning("Exception : unknown error");
  }
  reStartLevel();
}

void GamePlayUI::watchAdToSkipLevel(bool isskipedFromFailPanel) {
  // Kept for the analytics call in grantReward(), which runs once the advert is over.
  isskipFromFailPanle = isskipedFromFailPanel;
  watchAdToGetReward(RewardType::skipLevel);
}

void GamePlayUI::closeFailPanel() {
  // Early levels restart at once; from kFailLeaveHomeLevel on, closing the panel leads home.
  if (GlobalValues::Level() < kFailLeaveHomeLevel) Reload();
  else GoHome();
}

// ---- leaving -----------------------------------------------------------------------------

void GamePlayUI::GoHome() {
  SFXManager::PlayCue(SoundType::Click);
  ++GlobalValues::sessionLevelCount;
  MyAdHandler::showInterstitial();
  GenericUI::loadHome();
}

void GamePlayUI::Reload() {
  try {
    SFXManager::PlayCue(SoundType::Click);
    // The comparison is strict: with a start level of 5, level 5 restarts without an advert and
    // level 6 is the first to show one.
    if (RC_Handler::interstitialStartLevel < GlobalValues::Level()) MyAdHandler::showInterstitial();
  } catch (const std::exception& e) {
    Log::Warning(std::string("Exception : ") + e.what());
  } catch (...) {
    Log::Warning("Exception : unknown error");
  }
  reStartLevel();
}

// In Quick Weave the restart starts the run over: replaying one board would skip its penalty.
void GamePlayUI::reStartLevel() {
  if (QuickWeaveRun::Active()) QuickWeaveRun::Start(QuickWeaveRun::Day());
  Scenes::Load("GamePlay");
}

void GamePlayUI::loadLevelScene(bool next) {
  if (ChallengeRun::Active()) return reStartLevel();  // a challenge never moves the stored level
  int level = GlobalValues::Level() + (next ? 1 : -1);
  // Stepping back from level 1 gives 0, which is stored as 1.
  GlobalValues::SetLevel(level <= 0 ? 1 : level);
  reStartLevel();
}

// ---- rewarded adverts --------------------------------------------------------------------

void GamePlayUI::watchAdToGetReward(RewardType reward) {
  // Kept in a member because grantReward() is told only whether the advert was completed.
  rewardType = reward;
  Ref<GamePlayUI> self(this);
  MyAdHandler::showRewardAd(RewardName(reward), [self](bool done) {
    if (self) self->grantReward(done);
  });
}

void GamePlayUI::grantReward(bool isCompleted) {
  // Skipping a level is the one reward paid here; the revive and the multiplied win reward have
  // callbacks of their own.
  if (!isCompleted || rewardType != RewardType::skipLevel) return;
  if (ChallengeRun::Active()) return GenericUI::loadHome();  // skipping a challenge leaves it
  // The level is raised before the active scene is loaded again, so the reload starts with the new
  // number.
  GlobalValues::SetLevel(GlobalValues::Level() + 1);
  Sample_Missions::UseSkip();
  if (RC_Handler::instance) RC_Handler::instance->logSkip_level(isskipFromFailPanle);
  Scenes::Load(Scenes::Active().index());
}

// ---- ad break ----------------------------------------------------------------------------

void GamePlayUI::showAdBreakPanel() { StartRoutine(AdBreak()); }

Routine GamePlayUI::AdBreak() {
  // These four pieces are used without further checks below; the amount text and the notice panel
  // are optional and tested at each use.
  if (!giftIcon || !coinIcon || !AdPanelImage || !refGiftIcon) {
    Log::Warning("GamePlayUI: the ad break's pieces are not set up");
    co_return;
  }
  BoxTransform* gift = giftIcon.get();
  BoxTransform* coin = coinIcon.get();
  // An earlier break leaves the gift small and at the centre, so scale, position and visibility
  // are all set again before anything moves.
  gift->SetLocalScale(Vec3::One());
  coin->SetLocalScale(Vec3::Zero());
  gift->SetPosition(refGiftIcon->position());
  AdPanelImage->SetColor({0, 0, 0, 0});
  AdPanelImage->node()->SetShown(true);
  gift->node()->SetShown(true);
  if (AdBreakPanel) AdBreakPanel->node()->SetShown(false);
  coin->node()->SetShown(false);
  if (coinAmount) {
    coinAmount->node()->SetShown(false);
    coinAmount->SetText("+ " + std::to_string(RC_Handler::giftCoins));
  }

  TweenFade(AdPanelImage.get(), kAdBreakDim, 0.5f);
  Vec2 screen = Screen::size();
  // Rounded down to whole pixels: a 1081 by 1921 screen gives (540, 960).
  Vec3 centre{std::floor(screen.x / 2), std::floor(screen.y / 2), 0};
  TweenMove(gift, centre, 0.72f);
  Ref<BoxTransform> giftRef = gift, coinRef = coin;
  Ref<Text> amountRef = coinAmount;
  // The gift grows while it moves, then shrinks as the coin pops out. The coin reaches full size
  // 0.72 + 0.27 + 0.41 = 1.4 seconds after the start, and the gift coins are added then.
  TweenScale(gift, 3.5f, 0.72f).WhenDone([giftRef, coinRef, amountRef] {
    if (coinRef) coinRef->node()->SetShown(true);
    if (amountRef) amountRef->node()->SetShown(true);
    if (giftRef)
      TweenScale(giftRef.get(), 0.5f, 0.5f).Delayed(0.11f).Eased(Ease::InBack).WhenDone([giftRef] {
        if (giftRef) giftRef->node()->SetShown(false);
      });
    if (coinRef)
      TweenScale(coinRef.get(), 1.f, 0.41f).Delayed(0.27f).Eased(Ease::OutBack).WhenDone([] {
        if (CoinsManager::instance) CoinsManager::instance->AddCoins(RC_Handler::giftCoins);
      });
  });

  // Counted from the start of the tweens, this leaves the coin at full size for about 4.1 - 1.4 =
  // 2.7 seconds.
  co_await WaitSeconds(4.1f);
  TweenScale(coin, 0.f, 0.57f).Eased(Ease::InBack).WhenDone([coinRef, amountRef] {
    if (amountRef) amountRef->node()->SetShown(false);
    if (coinRef) coinRef->node()->SetShown(false);
  });
  // Slightly longer than the 0.57-second shrink, so the coin is hidden before the advert part
  // begins.
  co_await WaitSeconds(0.6f);

  Ads& ads = Services::Ads();
  // The gift is paid either way; the notice and the advert follow only when one is loaded and the
  // cooldown has passed.
  if (ads.IsReady(AdKind::Interstitial) && MyAdHandler::timeSinceLastAd >= RC_Handler::giftAdTimeCoolDown) {
    if (AdBreakPanel) AdBreakPanel->node()->SetShown(true);
    co_await WaitSeconds(1.1f);
    MyAdHandler::reSetAdTime();
    ads.Show(AdKind::Interstitial);
    MyAdHandler::showInterstitial();
    ++PlayerTracker::lvlInterstitialCount;
    co_await WaitSeconds(0.5f);
  }
  if (AdPanelImage) AdPanelImage->node()->SetShown(false);
  if (AdBreakPanel) AdBreakPanel->node()->SetShown(false);
}

// ---- win ---------------------------------------------------------------------------------

bool GamePlayUI::IsPerkLevel(int level) {
  const int delay = RC_Handler::perkRewardLevelDelay;
  // A delay of 0 switches perk levels off and would otherwise divide by zero. With a delay of 5,
  // levels 5, 10 and 15 qualify.
  return level > 0 && delay != 0 && level % delay == 0;
}

int GamePlayUI::MultiplierFor(float a) {
  // The nearer the needle is to the middle, the higher the multiplier. Bounds belong to the band
  // below them in angle: 14.2 gives 3, 8.4 gives 4 and 2.8 gives 5.
  if (a > 14.2f) return 2;
  if (a > 8.4f) return 3;
  if (a > 2.8f) return 4;
  return 5;
}

float GamePlayUI::DeflectionOf(float z) {
  // Folds an angle into its distance from upright: 350 becomes 530, then 170, then -10, so 10.
  // This holds for angles from -180 upwards.
  return std::fabs(std::fmod(z + 180.f, 360.f) - 180.f);
}

void GamePlayUI::showWinPanel(int rewardCoins) {
  // The raw amount is kept, since both ways of claiming apply the reward factor themselves.
  rewardCoinsAmount = rewardCoins;
  if (coinAmountTxt) coinAmountTxt->SetText(std::to_string(BaseReward(rewardCoins)));
  const bool perk = !ChallengeRun::Active() && IsPerkLevel(GlobalValues::Level());
  if (perk) {
    if (PerkContainer) PerkContainer->SetShown(true);
    const int r = Random::Range(0, 100);
    // A draw of 56 or more gives Undo, 11 to 55 ExtraSpace and 10 or less Swaps. The value also
    // indexes perkRewards, so the sprites must follow the enum's order.
    rewardType = r >= 56 ? RewardType::Undo : r >= 11 ? RewardType::ExtraSpace : RewardType::Swaps;
    if (perkImage) perkImage->SetSprite(perkRewards[static_cast<std::size_t>(rewardType)]);
  } else if (PerkContainer) {
    PerkContainer->SetShown(false);
  }
  if (WinPanelCoin) {
    Vec3 p = WinPanelCoin->localPosition();
    // The coin moves 160 units left when a perk shares the panel and is centred when it stands
    // alone.
    WinPanelCoin->SetLocalPosition({perk ? -160.f : 0.f, p.y, 0});
  }
  GenericUI::hideActivePanel();
  // This win is counted before the text is filled in, so the number shown includes it.
  SpinCounter::Add(1);
  if (spinProgressBar && spinProgressBar->node()->childCount() > 1) {
    const int t = SpinCounter::Target();
    // A count of 7 against a target of 5 reads "5 / 5". The inner max keeps the upper bound from
    // dropping below 0, which std::clamp requires.
    const int c = std::clamp(SpinCounter::Count(), 0, std::max(t, 0));
    if (Text* count = spinProgressBar->node()->child(1)->Get<Text>())
      count->SetText(std::to_string(c) + " / " + std::to_string(t));
  }
  StartRoutine(animateWinPanel());
}

Routine GamePlayUI::animateWinPanel() {
  co_await WaitSeconds(kWinPanelDelay);
  // The play area stays visible through the delay and gives way only when the win panel comes up.
  if (perksParent) perksParent->SetShown(false);
  if (gamePlayThings) gamePlayThings->SetShown(false);
  if (Camera* cam = Camera::primary()) cam->SetSize(10);
  if (_WinPanel) _WinPanel->SetShown(true);
  SFXManager::PlayCue(SoundType::completionClap);
}

void GamePlayUI::fillSpinProgress(std::function<void()> action) {
  Image* fill = spinProgressBar && spinProgressBar->node()->childCount() > 0
                    ? spinProgressBar->node()->child(0)->Get<Image>()
                    : nullptr;
  if (!fill) {
    // The caller's next step runs even when there is no bar to fill, so the reward sequence
    // doesn't stall.
    if (action) action();
    return;
  }
  const int t = SpinCounter::Target();
  // 3 of 5 fills the bar to 0.6. A target of 0 or less counts as full, which also avoids the
  // division.
  const float share = t > 0 ? std::clamp(static_cast<float>(SpinCounter::Count()) / t, 0.f, 1.f) : 1.f;
  fill->SetFillAmount(0);
  TweenFill(fill, share, 0.9f).WhenDone([action] {
    if (action) action();
  });
}

void GamePlayUI::animateMultiplierNeedle() {
  // A reward taken before the reward screen's animation starts the needle keeps it still.
  if (!multiplierNeedle || rewardClaimed) return;
  BoxTransform* needle = multiplierNeedle.get();
  KillTweens(needle);
  // The swing runs from one extreme to the other and back, so the needle has to be placed at the
  // first one before the tween starts.
  needle->SetLocalAngles({0, 0, kNeedleSwing});
  shownMultiplier_ = -1;
  Ref<GamePlayUI> self(this);
  Ref<BoxTransform> needleRef = needle;
  // The handle is kept so that PayReward() can stop the swing, and with it the updates to
  // rewardMultiplier.
  needle_ = TweenLocalRotate(needle, {0, 0, -kNeedleSwing}, 1.1f)
                .Eased(Ease::InOutCubic)
                .Looping(-1, LoopMode::Alternate)
                .WhenUpdated([self, needleRef] {
                  if (!self || !needleRef) return;
                  const float a = DeflectionOf(needleRef->localAngles().z);
                  self->needleRotz = a;
                  self->rewardMultiplier = MultiplierFor(a);
                  // The label changes only when the needle crosses into another band.
                  if (self->doubleRewardBtnTxt && self->rewardMultiplier != self->shownMultiplier_) {
                    self->shownMultiplier_ = self->rewardMultiplier;
                    self->doubleRewardBtnTxt->SetText(
                        Localization::Translate("Get {0}x", {FormatArg(self->rewardMultiplier)}));
                  }
                });
}

void GamePlayUI::AddPerk(int amount) {
  // The booster kinds share their numbers with the booster bar's (Undo 0, Extra space 1, Shuffle 2).
  if (rewardType == RewardType::Undo || rewardType == RewardType::ExtraSpace || rewardType == RewardType::Swaps)
    PerksController::AddStock(static_cast<int>(rewardType), amount);
}

void GamePlayUI::ClaimCoin() {
  // The plain claim pays the base amount and one perk, if the level gives any.
  if (rewardClaimed) return;
  ++GlobalValues::sessionLevelCount;
  PayReward(BaseReward(rewardCoinsAmount), 1, true);
}

void GamePlayUI::PayReward(int coins, int perks, bool showPerkBox) {
  needle_.Kill();
  // Set before anything is paid, so that ClaimCoin(), the advert callback and the needle's start
  // all see the reward as taken.
  rewardClaimed = true;
  // The needle rests on what was taken, and neither button offers a second reward.
  for (Button* b : {doubleRewardBtn.get(), claimBtn.get()})
    if (b) b->SetInteractable(false);
  SFXManager::PlayCue(SoundType::Click);
  if (CoinsManager::instance) CoinsManager::instance->AddCoins(coins);
  if (flyCoins) flyCoins(coins);
  GenericUI::rateOfferAfterWin = true;
  // A won challenge has recorded its progress; the stored level and its perks stay.
  if (!ChallengeRun::Active()) {
    // The perk belongs to the level just won, so this test must come before the level is raised:
    // with a delay of 5, winning level 5 pays, while 6 would not.
    if (IsPerkLevel(GlobalValues::Level())) {
      if (showPerkBox && PerkContainer) PerkContainer->SetShown(true);
      AddPerk(perks);
    }
    GlobalValues::SetLevel(GlobalValues::Level() + 1);
  }
  CallLater("GoHome", kGoHomeDelay);
}

void GamePlayUI::watchAdToGetDoubleReward() {
  if (rewardClaimed) return;  // no advert for a reward that can no longer be paid
  SFXManager::PlayCue(SoundType::Click);
  Ref<GamePlayUI> self(this);
  MyAdHandler::showRewardAd(RewardName(RewardType::doubleReward), [self](bool b) {
    if (self) self->getDoubleReward(b);
  });
}

void GamePlayUI::getDoubleReward(bool b) {
  // Checked again because the plain claim may have been taken while the advert was pending.
  if (!b || rewardClaimed) return;
  try {
    AnalyticsEvents::Send(AnalyticsEvents::DoubleReward());
    // The fraction is dropped once, after all factors: 1.5 x 25 x 3 = 112.5 pays 112, where
    // tripling the truncated base of 37 would pay 111. The multiplier also sets the number of
    // perks.
    const int coins = static_cast<int>(RC_Handler::Level_Complete_reward * static_cast<float>(rewardCoinsAmount) *
                                       static_cast<float>(rewardMultiplier));
    PayReward(coins, rewardMultiplier, false);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Exception : ") + e.what());
  } catch (...) {
    Log::Warning("Exception : unknown error");
  }
}

bool GamePlayUI::CallOperation(std::string_view name) {
  static constexpr Operation<GamePlayUI> ops[] = {
      {"GoHome", &GamePlayUI::GoHome},
      {"Reload", &GamePlayUI::Reload},
      {"reStartLevel", &GamePlayUI::reStartLevel},
      {"closePanel", &GamePlayUI::closePanel},
      {"hideCurrOpenPanels", &GamePlayUI::hideCurrOpenPanels},
      {"openSettingsPanel", &GamePlayUI::openSettingsPanel},
      {"exitGame", &GamePlayUI::exitGame},
      {"openShopPane", &GamePlayUI::openShopPane},
      {"showAdBreakPanel", &GamePlayUI::showAdBreakPanel},
      {"animateMultiplierNeedle", &GamePlayUI::animateMultiplierNeedle},
      {"ClaimCoin", &GamePlayUI::ClaimCoin},
      {"showOutOfMovesPanel", &GamePlayUI::showOutOfMovesPanel},
      {"playOnCoins", &GamePlayUI::playOnCoins},
      {"watchAdToPlayOn", &GamePlayUI::watchAdToPlayOn},
      {"closeOutofSpcaePnl", &GamePlayUI::closeOutofSpcaePnl},
      {"showLvlFailPanel", &GamePlayUI::showLvlFailPanel},
      {"tryAgain", &GamePlayUI::tryAgain},
      {"closeFailPanel", &GamePlayUI::closeFailPanel},
      {"watchAdToGetDoubleReward", &GamePlayUI::watchAdToGetDoubleReward},
  };
  // Names missing from the table go on to the base class. GoHome and closePanel are also spelled
  // out in CallLater() calls, so a rename has to cover both places.
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
