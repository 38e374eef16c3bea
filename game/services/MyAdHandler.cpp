#include "game/services/MyAdHandler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "game/core/Singleton.h"
#include "game/i18n/Localization.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/PlayerTracker.h"

namespace loom {
namespace {

constexpr const char* kTimerOperation = "AdTimerTick";

// A rewarded advert pushes the next interstitial back: the timer keeps at most the part of
// the cool-down a rewarded advert is worth.
void ShortenTimerForRewarded() {
  const float cap = std::max(0.0f, static_cast<float>(RC_Handler::adCoolDown) / 2.5f);
  const float value = std::clamp(static_cast<float>(MyAdHandler::timeSinceLastAd) / 2.5f, 0.0f, cap);
  MyAdHandler::timeSinceLastAd = static_cast<int>(value);
}

void ShowNotAvailable() {
  // The key is written out in the call so the translation-key tools find it.
  const std::string text = Localization::Translate("AD not available");
  if (MyAdHandler::notice.Count() > 0)
    MyAdHandler::notice.Raise(text, 1.5f);
  else
    engine::Log::Warning("MyAdHandler: no toast to show \"" + text + "\"");
}

}  // namespace

void MyAdHandler::Created() {
  ClaimSingleton(instance, this);
}

void MyAdHandler::Started() {
  // Started runs on the surviving handler only: a duplicate destroyed itself at creation.
  if (instance == this && !IsCallPending(kTimerOperation)) CallRepeating(kTimerOperation, 1.0f, 1.0f);
}

void MyAdHandler::Destroyed() { ReleaseSingleton(instance, this); }

bool MyAdHandler::CallOperation(std::string_view name) {
  static constexpr engine::Operation<MyAdHandler> ops[] = {{kTimerOperation, &MyAdHandler::AdTimerTick}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

void MyAdHandler::AdTimerTick() {
  ++timeSinceLastAd;
  ++PlayerTracker::timeSinceLevelStart;
}

void MyAdHandler::showInterstitial() {
  if (timeSinceLastAd < RC_Handler::adCoolDown) return;
  if (GlobalValues::Level() < RC_Handler::interstitialStartLevel) return;
  engine::Log::Info("pass check 1");
  auto& ads = engine::Services::Ads();
  if (!ads.IsReady(engine::AdKind::Interstitial)) return;
  engine::Log::Info("pass check 2");
  timeSinceLastAd = 0;
  ads.Show(engine::AdKind::Interstitial);
}

void MyAdHandler::reSetAdTime() { timeSinceLastAd = 0; }

void MyAdHandler::showRewardAd(const std::string& Reward, RewardCallback rewardFunction) {
  reward = Reward;
  rewardMethod = std::move(rewardFunction);
  try {
    auto& ads = engine::Services::Ads();
    engine::AdKind kind;
    if (ads.IsReady(engine::AdKind::RewardedVideo))
      kind = engine::AdKind::RewardedVideo;
    else if (ads.IsReady(engine::AdKind::RewardedInterstitial))
      kind = engine::AdKind::RewardedInterstitial;
    else {
      // Answered here, so a late completion of an earlier advert cannot answer it again.
      RewardCallback answer = std::move(rewardMethod);
      rewardMethod = nullptr;
      if (answer) answer(false);
      AnalyticsEvents::Send(AnalyticsEvents::WatchAdNotAvailable());
      ShowNotAvailable();
      return;
    }
    AnalyticsEvents::Send(AnalyticsEvents::WatchAdStart(reward));
    ShortenTimerForRewarded();
    ads.Show(kind, [](bool watched) { isCompleted(watched); });
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Exception : ") + e.what());
    isCompleted(false);
  } catch (...) {
    engine::Log::Warning("Exception : unknown error");
    isCompleted(false);
  }
}

void MyAdHandler::isCompleted(bool status) {
  AnalyticsEvents::Send(AnalyticsEvents::WatchAdComplete(reward));
  // Taken before the call: the callback may start a new request, and a caller is answered once.
  RewardCallback answer = std::move(rewardMethod);
  rewardMethod = nullptr;
  if (answer) answer(status);
}

void MyAdHandler::ResetStatics() {
  timeSinceLastAd = 90;
  reward.clear();
  rewardMethod = nullptr;
}

}  // namespace loom
