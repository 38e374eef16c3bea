/*
 * Pays out a daily coin reward and draws its seven-day track and countdown. The state that lasts
 * is the day and the time of the last claim, both in the store; Refresh reads them on each showing
 * and again when the countdown ends. The offer, the home sign and the countdown all measure from
 * LastClaim and not from the raw stored time, so they follow the same corrected clock. A claim
 * pays first, then stores the new day and time, and only then redraws and restarts the countdown.
 */
#include "game/home/DailyReward.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/core/StoredMoment.h"
#include "game/shell/GenericUI.h"
#include "game/home/HomeUI.h"
#include "game/home/RewardClock.h"
#include "game/i18n/Localization.h"
#include "game/shell/CoinsManager.h"

namespace loom {

using namespace engine;

namespace {
constexpr const char* kDayKey = "RewardDay";
constexpr const char* kTimeKey = "LastRewardTime";

// The last claim as the clock counts from it: one set back a little keeps it (no repeat), one
// set ahead for a claim and put right waits at most two days.
Moment LastClaim(Moment now) { return RewardClock::Held(kTimeKey, now, Interval::OfDays(1)); }
}  // namespace

// Clamped on reading as well as on writing: a stored 0 reads as day 1 and a stored 9 as day 7, so
// day - 1 is a valid index into the seven rewards.
int DailyReward::NoOfDays() { return std::clamp(Store::Get().ReadInt(kDayKey, 1), 1, 7); }
void DailyReward::SetNoOfDays(int day) { Store::Get().WriteInt(kDayKey, std::clamp(day, 1, 7)); }
Moment DailyReward::LastRewardTime() { return StoredMoment::Read(kTimeKey); }
void DailyReward::SetLastRewardTime(Moment at) { StoredMoment::Write(kTimeKey, at); }

void DailyReward::Enabled() { Refresh(); }

void DailyReward::Refresh() {
  StartCountdown();
  // The first opening counts as a claim made now, so the first reward falls due a day later.
  if (LastRewardTime() == Moment::Earliest()) SetLastRewardTime(Moment::Now());
  InitDailyRewardPanel(NoOfDays());
  const bool available = CheckRewardAvailablity();
  if (_claimButton) _claimButton->SetInteractable(available);
  // Drawn a second time because CheckRewardAvailablity may just have put the track back on day 1.
  if (available) InitDailyRewardPanel(NoOfDays());
}

// Not a plain question: after a long absence it writes day 1 to the store. Callers must read
// NoOfDays after this call, as ClaimDailyReward does; IsClaimDue is the one without side effects.
bool DailyReward::CheckRewardAvailablity() {
  const Moment now = Moment::Now();
  const int d = Moment::WholeDaysBetween(LastClaim(now), now);
  if (d <= 0) return false;
  if (d >= 3) SetNoOfDays(1);  // away too long: the track starts again, and day 1 is due
  return true;
}

bool DailyReward::IsClaimDue() {
  const Moment now = Moment::Now(), last = LastClaim(now);
  if (last == Moment::Earliest()) return false;  // the panel's first opening starts the track
  return Moment::WholeDaysBetween(last, now) >= 1;
}

void DailyReward::ClaimDailyReward() {
  if (!CheckRewardAvailablity()) return;  // a second tap in the same frame pays nothing
  if (_claimButton) _claimButton->SetInteractable(false);
  const int day = NoOfDays();
  const int coins = _rewardCoins[static_cast<std::size_t>(day - 1)];
  Log::Info(std::to_string(coins) + " Coins Added");
  if (CoinsManager::instance && coins > 0) CoinsManager::instance->AddCoins(coins);
  // The setter clamps, so a claim on day 7 stores 7 again and the last reward repeats.
  SetNoOfDays(day + 1);
  const Moment now = Moment::Now();
  SetLastRewardTime(now);
  nextRewardTime = now.PlusDays(1);
  InitDailyRewardPanel(NoOfDays());
  // Must follow the storing of the new claim time, from which the remaining time is worked out.
  StartCountdown();
  if (HomeUI::instance) HomeUI::instance->checkFeatureAvailiablity();
  Log::Info("Close Daily Reward Panel");
  BoxTransform* panel = node()->transformAs<BoxTransform>();
  BoxTransform* card = panel && panel->node()->childCount() ? panel->node()->child(0)->transformAs<BoxTransform>() : nullptr;
  // The toast shows only while the card is at exactly full scale, so not while it is scaled down
  // or up.
  if (card && card->localScale() == Vec3::One()) {
    GenericUI::showToast(Localization::Translate("Come Again Tomorrow"));
  }
}

void DailyReward::InitDailyRewardPanel(int currentDay) {
  if (!rewardButtons) return;
  const int d = currentDay - 1;
  Node* days = rewardButtons->node();
  for (int i = 0; i < std::min(7, days->childCount()); ++i) {
    Node* cell = days->child(i);
    // For currentDay 3, d is 2: cells 0 and 1 are claimed and ticked, cell 2 is current, and cells
    // 3 to 6 are future days.
    const int look = i < d ? 0 : i == d ? 1 : 2;
    SpritePtr sprite = (i == 6 && look == 2) ? _day7Sprite[2] : _baseSprites[static_cast<std::size_t>(look)];
    if (Image* image = cell->Get<Image>()) image->SetSprite(sprite);
    if (Transform* tick = cell->transform().FindChild("Claimed")) tick->node()->SetShown(look == 0);
  }
}

void DailyReward::StartCountdown() {
  // An earlier countdown is stopped first, or two routines would write to the same text.
  if (countdown_.IsRunning()) StopRoutine(countdown_);
  const Moment now = Moment::Now();
  const double remaining = (LastClaim(now).PlusDays(1) - now).InSeconds();
  // The routine is started only while the node is shown in the tree; otherwise the text is set
  // once, and the next showing starts the countdown through Refresh.
  if (remaining > 0 && node()->shownInTree())
    countdown_ = StartRoutine(Countdown(static_cast<int>(remaining)));
  else
    DisplayTime(remaining > 0 ? static_cast<int>(remaining) : -1);
}

Routine DailyReward::Countdown(int r) {
  for (;;) {
    // Countdown(3) displays 3, 2 and 1 with a second after each, then refreshes.
    DisplayTime(r);
    co_await WaitSeconds(1);
    if (--r <= 0) break;
  }
  // The day has come: offer the claim without closing and opening the panel.
  Refresh();
}

std::string DailyReward::CountdownText(int t) {
  if (t < 0) return "0:0:0";
  // The added second makes up for the fraction cut off by the cast to int: 86399.6 seconds left
  // arrive as 86399 and show as "24:0:0". A t of 3661 shows as "1:1:2".
  const long u = static_cast<long>(t) + 1;
  return std::to_string(u / 3600) + ":" + std::to_string((u % 3600) / 60) + ":" +
         std::to_string(u % 60);
}

void DailyReward::DisplayTime(int t) {
  if (Timee) Timee->SetText(CountdownText(t));
}

void DailyReward::OpenDailyPanel() { GenericUI::showPanel(PanelType::DailyReward); }
void DailyReward::CloseDailyPanel() { GenericUI::hidePanel(PanelType::DailyReward); }

bool DailyReward::CallOperation(std::string_view name) {
  static constexpr Operation<DailyReward> ops[] = {
      {"ClaimDailyReward", &DailyReward::ClaimDailyReward},
      {"OpenDailyPanel", &DailyReward::OpenDailyPanel},
      {"CloseDailyPanel", &DailyReward::CloseDailyPanel},
  };
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
