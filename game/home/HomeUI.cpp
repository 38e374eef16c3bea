/*
 * Runs the home screen: it shows spin progress and feature signs, sizes the bottom bars around the
 * banner and routes button presses to panels or to the gameplay scene. Started() ends leftover
 * runs, raises the loading overlay and begins a once-a-second sign check, while Update() acts only
 * when the banner's visibility changes. loadingCompleteThings() then makes a pending rate offer
 * and sets off the unlock effect and the level path. The panel subscription taken in Created()
 * lasts until Destroyed().
 */
#include "game/home/HomeUI.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "game/quickweave/QuickWeave.h"
#include "game/quickweave/QuickWeaveRun.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/home/DailyReward.h"
#include "game/home/FeaturesHandler.h"
#include "game/home/MissionsManager.h"
#include "game/shell/GenericUI.h"
#include "game/home/ShopHandler.h"
#include "game/home/Spinwheel.h"
#include "game/shell/ChallengeRun.h"
#include "game/home/Loading.h"
#include "game/i18n/Localization.h"
#include "game/services/AnalyticsEvents.h"

namespace loom {

using namespace engine;

void HomeUI::Created() {
  instance = this;
  // The challenges panel shows its locks as they stand when it opens.
  panelOpening_ = GenericUI::panelOpening.Subscribe([this](PanelType p) {
    if (p == PanelType::Challenge) checkFeatureAvailiablity();
  });
}

// The subscribed callback captures this, so it must go before the screen does; otherwise a later
// panel opening would call into a destroyed object.
void HomeUI::Destroyed() {
  GenericUI::panelOpening.Unsubscribe(panelOpening_);
}

void HomeUI::Started() {
  ChallengeRun::End();  // any way home ends a challenge or a mini game
  QuickWeaveRun::End();
  // Every home entry replays the loading overlay, which ends in loadingCompleteThings().
  if (GenericUI::instance && GenericUI::instance->loadingPanl &&
      !GenericUI::instance->loadingPanl->shown())
    GenericUI::instance->loadingPanl->SetShown(true);
  Input::SetMultiTouch(false);
  AnalyticsEvents::StartService();
  Time::SetScale(1);
  updateSpinIconText();
  checkFeatureAvailiablity();
  // Timers run out while the home screen waits: the signs follow within a second.
  CallRepeating("checkFeatureAvailiablity", 1, 1);
  Ads& ads = Services::Ads();
  // Recorded before the bars are sized, so the next Update() sees no change and does not start the
  // same tween again.
  bannerShown_ = ads.CanShowAds() && ads.IsBannerVisible();
  bannerStatusUpdateThings(bannerShown_, true);
}

void HomeUI::Update() {
  Ads& ads = Services::Ads();
  const bool shown = ads.CanShowAds() && ads.IsBannerVisible();
  if (shown == bannerShown_) return;
  bannerShown_ = shown;
  bannerStatusUpdateThings(shown, true);
}

void HomeUI::updateSpinIconText() {
  if (!spinIconTxt) return;
  const int target = Spinwheel::totalLevelToGetSpin();
  // The upper bound is held at zero or more because std::clamp needs its low bound not to exceed
  // its high one. With a target of 5, a count of 7 reads 5 / 5.
  const int count = std::clamp(Spinwheel::levelCompleteCountt(), 0, std::max(target, 0));
  spinIconTxt->SetText(std::to_string(count) + " / " + std::to_string(target));
}

// Without a FeaturesHandler, or without the feature asked for, a feature sign is hidden rather
// than left as it was. Besides the one-second timer, HourlyReward calls this so its sign changes
// at once.
void HomeUI::checkFeatureAvailiablity() {
  FeaturesHandler* features = FeaturesHandler::instance;
  auto show = [features](const Ref<Node>& sign, Feature f) {
    FeatureSystem* feature = features ? features->Of(f) : nullptr;
    if (sign) sign->SetShown(feature && feature->isSomethingAvailable());
  };
  show(spinWheelSign, Feature::Spin);
  show(challengeSign, Feature::Challenge);
  show(hourlyRewardSign, Feature::HourlyReward);
  if (dailyRewardSign) dailyRewardSign->SetShown(DailyReward::IsClaimDue());
  if (missionsSign) missionsSign->SetShown(MissionsManager::instance && MissionsManager::instance->HasClaimable());
}

void HomeUI::bannerStatusUpdateThings(bool isBannerVisible, bool animate) {
  const float bottom = isBannerVisible ? kBottomWithBanner : kBottomNoBanner;
  const float buttons = isBannerVisible ? kButtonsWithBanner : kButtonsNoBanner;
  for (auto [rect, height] : {std::pair{bottomBG.get(), bottom}, std::pair{homeBtnBG.get(), buttons}}) {
    if (!rect) continue;
    const Vec2 to{rect->sizeOffset().x, height};
    if (animate) {
      // A banner that flips again within kBarSeconds would otherwise leave two tweens pulling the
      // same bar to different heights.
      KillTweens(rect);
      TweenSize(rect, to, kBarSeconds);
    } else {
      rect->SetSizeOffset(to);
    }
  }
}

void HomeUI::loadingCompleteThings() {
  if (GenericUI::rateOfferAfterWin) {
    // Cleared as the offer is made, so one win leads to one offer and the next arrival home does
    // not repeat it.
    GenericUI::rateOfferAfterWin = false;
    GenericUI::openRatePanel();
  }
  if (!Loading::isFromLoading) {
    callScrollerAnim();
    return;
  }
  // The flag is used up here: this arrival waits 0.1 s before its effects, and later ones run them
  // at once through the branch above until the flag is set again.
  Loading::isFromLoading = false;
  CallLater("callScrollerAnim", 0.1f);
}

void HomeUI::callScrollerAnim() {
  if (featureUnlockScript) featureUnlockScript->CallOperation("unlockFeature");
  if (levelScroller) levelScroller->CallOperation("animateScroller");
}

void HomeUI::OnPlayButtonClicked() {
  SFXManager::PlayCue(SoundType::Click);
  Scenes::Load("GamePlay");
}

void HomeUI::openSettingsPanel() { GenericUI::showPanel(PanelType::Settings); }
void HomeUI::openSpinPanel() { GenericUI::showPanel(PanelType::Spin); }
void HomeUI::openChallengePanel() { GenericUI::showPanel(PanelType::Challenge); }
void HomeUI::openHourlyRewardPanel() { GenericUI::showPanel(PanelType::hourlyReward); }
void HomeUI::openDailyRewardPanel() { GenericUI::showPanel(PanelType::DailyReward); }
void HomeUI::openMissionsPanel() { GenericUI::showPanel(PanelType::Missions); }
void HomeUI::openSkinsPanel() { GenericUI::showPanel(PanelType::Skins); }

// The shop button opens the shop; "Not Enough Coins" belongs to the shortage routes.
void HomeUI::openShopPanel() {
  if (ShopHandler::instance) ShopHandler::instance->OpenShopPanel();
}

// Quick Weave: the day's run of boards on the gameplay scene.
void HomeUI::playMiniGame() {
  SFXManager::PlayCue(SoundType::Click);
  // The run has to be started before the scene loads; Started() ends it on the next arrival home.
  QuickWeaveRun::Start(QuickWeave::Today());
  Scenes::Load("GamePlay");
}

void HomeUI::showToast(const std::string& message) { GenericUI::showToast(message); }

// Tries this table first, then Component. The names checkFeatureAvailiablity and callScrollerAnim
// are also passed as strings to CallRepeating() and CallLater(), so a rename has to cover both
// places.
bool HomeUI::CallOperation(std::string_view name) {
  static constexpr Operation<HomeUI> ops[] = {
      {"callScrollerAnim", &HomeUI::callScrollerAnim},
      {"checkFeatureAvailiablity", &HomeUI::checkFeatureAvailiablity},
      {"OnPlayButtonClicked", &HomeUI::OnPlayButtonClicked},
      {"openSettingsPanel", &HomeUI::openSettingsPanel},
      {"openSpinPanel", &HomeUI::openSpinPanel},
      {"openChallengePanel", &HomeUI::openChallengePanel},
      {"openHourlyRewardPanel", &HomeUI::openHourlyRewardPanel},
      {"openDailyRewardPanel", &HomeUI::openDailyRewardPanel},
      {"openMissionsPanel", &HomeUI::openMissionsPanel},
      {"openSkinsPanel", &HomeUI::openSkinsPanel},
      {"openShopPanel", &HomeUI::openShopPanel},
      {"playMiniGame", &HomeUI::playMiniGame},
  };
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
