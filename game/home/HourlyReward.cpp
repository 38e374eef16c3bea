/*
 * Pays an hourly coin reward and a daily ladder of five rewards for watched ads, keeping both in
 * the store as collected flags and two moments. What can be claimed is worked out afresh from
 * those values and the clock, so the two routines only refresh the panel while it is shown and can
 * be stopped without losing progress. Collecting writes the store first and then redraws, since
 * the redraw reads it back. The ladder's path runs from watchAdToGetReward() through the ad
 * callback to grantReward(), which checks the rung again before paying.
 */
#include "game/home/HourlyReward.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/store/Store.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/BoxTransform.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/core/StoredMoment.h"
#include "game/shell/GenericUI.h"
#include "game/home/HomeUI.h"
#include "game/home/RewardClock.h"
#include "game/i18n/Localization.h"
#include "game/services/MyAdHandler.h"
#include "game/shell/Booster.h"
#include "game/shell/CoinsManager.h"

namespace loom {

using namespace engine;

namespace {
constexpr const char* kCollectKey = "hourlyRewardCollectTime";
constexpr const char* kResetKey = "AdRewardResetTime";

// The moments as the timers count from them: a clock set back a little keeps them (no repeat),
// one set ahead for a collection and put right waits at most two hours, or two ladder days.
Moment CollectTime(Moment now) { return RewardClock::Held(kCollectKey, now, Interval::OfHours(1)); }
Moment ResetTime(Moment now) { return RewardClock::Held(kResetKey, now, Interval::OfDays(1)); }

}  // namespace

// These accessors give the moments exactly as stored. Decisions about time go through
// CollectTime() and ResetTime() above, which adjust for a changed clock.
Moment HourlyReward::hourlyRewardCollectTime() { return StoredMoment::Read(kCollectKey); }
void HourlyReward::SethourlyRewardCollectTime(Moment at) { StoredMoment::Write(kCollectKey, at); }
Moment HourlyReward::AdRewardResetTime() { return StoredMoment::Read(kResetKey); }
void HourlyReward::SetAdRewardResetTime(Moment at) { StoredMoment::Write(kResetKey, at); }

// The enum value is the index, so the order of the keys must follow DailyRewardType: hourly is 0
// and the ladder rungs are 1 to 5. The strings are store keys; changing one loses the flag saved
// under it.
const char* HourlyReward::KeyOf(DailyRewardType type) {
  static constexpr const char* keys[] = {"hourly", "adReward_1", "adReward_2",
                                         "adReward_3", "adReward_4", "adReward_5"};
  return keys[static_cast<int>(type)];
}

bool HourlyReward::isRewardCollected(DailyRewardType type) {
  return Store::Get().ReadInt(KeyOf(type), 0) == 1;
}

void HourlyReward::setRewardStatus(DailyRewardType type, bool collectStatus) {
  Store::Get().WriteInt(KeyOf(type), collectStatus ? 1 : 0);
}

// Both the flag and the time must agree, so clearing the flag ends the wait whatever the clock
// says. The bound is inclusive: after a collection at 10:00 the reward still waits at 11:00
// exactly and is free just after.
bool HourlyReward::HourlyWaiting(Moment now) {
  return isRewardCollected(DailyRewardType::hourly) && CollectTime(now).PlusHours(1) >= now;
}

// Means something only while HourlyWaiting() holds; past the hour it turns negative, which the
// countdown routine takes as its end.
Interval HourlyReward::HourlyLeft() {
  const Moment now = Moment::Now();
  return CollectTime(now).PlusHours(1) - now;
}

bool HourlyReward::LadderDayOver(Moment now) {
  return now > RewardClock::NextMidnight(ResetTime(now));
}

// The first rung not yet collected is Available and later uncollected ones are Locked. With only
// rung 1 collected the result is Collected, Available, Locked, Locked, Locked; with all five
// collected, none is Available.
std::array<int, 5> HourlyReward::RungStates() {
  std::array<int, 5> states{};
  bool openGiven = false;
  for (int i = 0; i < 5; ++i) {
    if (isRewardCollected(static_cast<DailyRewardType>(i + 1))) {
      states[static_cast<std::size_t>(i)] = Collected;
    } else {
      states[static_cast<std::size_t>(i)] = openGiven ? Locked : Available;
      openGiven = true;
    }
  }
  return states;
}

std::string HourlyReward::HourlyCountdownText(Interval remaining) {
  // The full hour reads 60:00; a clock set back can leave up to two hours (120:00).
  const int s = static_cast<int>(std::clamp(static_cast<long>(remaining.InSeconds()), 0L, 7200L));
  char text[24];  // room for any int, so no build warns of truncation
  std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
  return text;
}

// Only the hourly reward counts here; an open ladder rung does not light the sign.
bool HourlyReward::isSomethingAvailable() {
  if (HourlyWaiting(Moment::Now())) return false;
  return isFeatureUnlocked();
}

void HourlyReward::onFeaturePanelEnable() {
  if (panelLockObj) panelLockObj->SetShown(!isFeatureUnlocked());
  updateHourlyRewardUI();
  updateAdRewardsUI();
}

void HourlyReward::onFeaturePanelDisable() {
  StopRoutine(hourlyTimer_);
  StopRoutine(dayTimer_);
  if (hourlyRewardBtn) KillTweens(&hourlyRewardBtn->node()->transform());
  for (auto& b : rewardAdBtns)
    if (b) KillTweens(&b->node()->transform());
}

// Redraws the hourly button for one of two states, waiting or free, and is called again by the
// countdown when it ends. The old countdown is stopped first so that two never write the same
// text.
void HourlyReward::updateHourlyRewardUI() {
  StopRoutine(hourlyTimer_);
  if (HourlyWaiting(Moment::Now())) {
    if (exclaimationSign) exclaimationSign->SetShown(false);
    if (btnTextOutline) btnTextOutline->SetColor(Color{148 / 255.f, 105 / 255.f, 61 / 255.f, 1});
    if (hourlyRewardBtn) hourlyRewardBtn->SetInteractable(false);
    if (hourlyBtnImg) hourlyBtnImg->SetSprite(ButtonSprites[0]);
    // A hidden panel gets the text once and no routine; onFeaturePanelEnable() calls this again
    // when the panel opens.
    if (node()->shownInTree()) hourlyTimer_ = StartRoutine(startTimerTillNextHourlyReward());
    else if (hourlyRewrdText)
      hourlyRewrdText->SetText(HourlyCountdownText(HourlyLeft()));
    return;
  }
  if (exclaimationSign) exclaimationSign->SetShown(true);
  if (hourlyBtnImg) hourlyBtnImg->SetSprite(ButtonSprites[2]);
  SethourlyRewardCollectTime(Moment::Earliest());
  // With the flag cleared the reward stays free until collected, even if the clock is then set
  // back into the old hour.
  setRewardStatus(DailyRewardType::hourly, false);
  if (hourlyRewardBtn) {
    KillTweens(&hourlyRewardBtn->node()->transform());
    hourlyRewardBtn->SetInteractable(true);
  }
  if (btnTextOutline) btnTextOutline->SetColor(Color{152 / 255.f, 16 / 255.f, 44 / 255.f, 1});
  if (hourlyRewrdText) hourlyRewrdText->SetText(Localization::Translate("Collect"));
}

Routine HourlyReward::startTimerTillNextHourlyReward() {
  // The countdown can end while HourlyWaiting() still holds, as at the exact hour, and
  // updateHourlyRewardUI() then starts this routine again. Giving up a frame first keeps those
  // restarts from running within a single frame.
  co_await NextFrame();
  for (;;) {
    const Interval remaining = HourlyLeft();
    if (remaining.InSeconds() <= 0) break;
    if (hourlyRewrdText) hourlyRewrdText->SetText(HourlyCountdownText(remaining));
    co_await WaitRealSeconds(1);
  }
  updateHourlyRewardUI();
  if (HomeUI::instance) HomeUI::instance->checkFeatureAvailiablity();
}

void HourlyReward::collectHourlyReward() {
  if (HourlyWaiting(Moment::Now())) return;  // the button is off; a script or double tap pays nothing
  SFXManager::PlayCue(SoundType::Completion);
  UpdateVisuals(DailyRewardType::hourly);
  if (CoinsManager::instance) CoinsManager::instance->AddCoins(kHourlyCoins);
  SethourlyRewardCollectTime(Moment::Now());
  setRewardStatus(DailyRewardType::hourly, true);
  // Must follow both writes above: with the flag still unset, this call would take the free branch
  // and offer the reward again.
  updateHourlyRewardUI();
  if (HomeUI::instance) HomeUI::instance->checkFeatureAvailiablity();
}

void HourlyReward::updateAdRewardsUI() {
  if (LadderDayOver(Moment::Now()))
    refreshAdBaseReward();
  else
    ShowLadderDay();
}

void HourlyReward::refreshAdBaseReward() {
  // Starts at 1 because 0 is the hourly reward, whose flag has its own timer.
  for (int i = 1; i <= T_Rewards; ++i) setRewardStatus(static_cast<DailyRewardType>(i), false);
  SetAdRewardResetTime(Moment::Now().PlusMinutes(1));
  // The new day is shown as it is, never checked again here: at the end of the calendar
  // (9999-12-31) a check could find it over at once and reset for ever.
  ShowLadderDay();
}

void HourlyReward::ShowLadderDay() {
  updateAdRewardBtns();
  StopRoutine(dayTimer_);
  if (node()->shownInTree()) dayTimer_ = StartRoutine(startTimerTillNextDay());
}

// Checks the clock every second instead of sleeping until midnight, so a clock changed meanwhile
// is noticed.
Routine HourlyReward::startTimerTillNextDay() {
  while (!LadderDayOver(Moment::Now())) co_await WaitRealSeconds(1);
  updateAdRewardsUI();
}

void HourlyReward::updateAdRewardBtns() {
  const std::array<int, 5> states = RungStates();
  for (int i = 0; i < T_Rewards && i < 5; ++i) UpdateReward(i, states[static_cast<std::size_t>(i)]);
}

// The state serves as index twice: it picks the button's sprite and which of its first three
// children is shown. The sprites, the children and the state values must therefore keep the same
// order.
void HourlyReward::UpdateReward(int index, int state) {
  if (index < 0 || index >= 5) return;
  Button* b = rewardAdBtns[static_cast<std::size_t>(index)].get();
  if (!b) return;
  b->SetInteractable(state == Available);
  if (Image* image = b->node()->Get<Image>()) image->SetSprite(ButtonSprites[static_cast<std::size_t>(state)]);
  Node* n = b->node();
  for (int v = 0; v < 3 && v < n->childCount(); ++v) n->child(v)->SetShown(v == state);
}

void HourlyReward::watchAdToGetReward(int rewardId) {
  if (rewardId < 1 || rewardId > T_Rewards) return;
  reward_ID = rewardId;
  // The ad can outlast the panel; the weak reference then reads null and the callback does
  // nothing.
  Ref<HourlyReward> self = this;
  MyAdHandler::showRewardAd("DailyReward " + std::to_string(rewardId), [self](bool watched) {
    if (self) self->grantReward(watched);
  });
}

void HourlyReward::grantReward(bool completed) {
  if (!completed || reward_ID < 1 || reward_ID > 5) return;
  const auto type = static_cast<DailyRewardType>(reward_ID);
  if (isRewardCollected(type)) return;
  // Rungs open strictly in order: an out-of-turn grant (a stale callback) pays nothing.
  if (RungStates()[static_cast<std::size_t>(reward_ID - 1)] != Available) return;
  SFXManager::PlayCue(SoundType::Completion);
  switch (type) {
    case DailyRewardType::adReward_1:
      // The first rung starts the ladder's day, so a claim at 14:00 counts towards the midnight
      // that follows. Later rungs leave the moment alone.
      SetAdRewardResetTime(Moment::Now());
      if (CoinsManager::instance) CoinsManager::instance->AddCoins(50);
      break;
    case DailyRewardType::adReward_2:
      if (CoinsManager::instance) CoinsManager::instance->AddCoins(80);
      break;
    case DailyRewardType::adReward_3: AddBoosterStock(BoosterId::Undo, 1); break;
    case DailyRewardType::adReward_4: AddBoosterStock(BoosterId::ExtraSpace, 1); break;
    case DailyRewardType::adReward_5: AddBoosterStock(BoosterId::Shuffle, 1); break;
    default: break;
  }
  // Set before the refresh so that RungStates() opens the next rung: after rung 2 is paid, rung 3
  // becomes Available.
  setRewardStatus(type, true);
  updateAdRewardsUI();
  UpdateVisuals(type);
}

// Hourly coins and rungs 1 and 2 share the coin icon. A missing icon leaves the particle's
// previous texture, and the effect still plays.
void HourlyReward::UpdateVisuals(DailyRewardType type) {
  if (!rewardParticle) return;
  const SpritePtr& icon = type == DailyRewardType::adReward_3   ? _und0
                          : type == DailyRewardType::adReward_4 ? _addSpace
                          : type == DailyRewardType::adReward_5 ? _swap
                                                                : _coin;
  if (icon) rewardParticle->SetTexture(icon->texture());
  rewardParticle->Play();
}

void HourlyReward::OpenHourlyRewardPanel() { GenericUI::showPanel(PanelType::hourlyReward); }
void HourlyReward::CloseHourlyRewardPanel() { GenericUI::hidePanel(PanelType::hourlyReward); }

bool HourlyReward::CallOperation(std::string_view name) {
  static constexpr Operation<HourlyReward> ops[] = {
      {"collectHourlyReward", &HourlyReward::collectHourlyReward},
      {"updateHourlyRewardUI", &HourlyReward::updateHourlyRewardUI},
      {"updateAdRewardsUI", &HourlyReward::updateAdRewardsUI},
      {"OpenHourlyRewardPanel", &HourlyReward::OpenHourlyRewardPanel},
      {"CloseHourlyRewardPanel", &HourlyReward::CloseHourlyRewardPanel},
  };
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
