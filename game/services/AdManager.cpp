#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/core/RC_Handler.h"
#include "game/core/Singleton.h"
#include "game/services/MyAdHandler.h"

namespace loom {

void AdManager::Created() {
  // One start-up per run: a second manager would start the service again and show two
  // app-open adverts per return.
  if (!ClaimSingleton(instance, this)) return;
  RD = rd;
  auto& ads = engine::Services::Ads();
  appStateSubscription_ = ads.AppStateChanged().Subscribe(&AdManager::OnAppStateChanged);
  subscribed_ = true;
  ads.SetConsentStep(&AdManager::ConsentStep);
  ads.Initialize(&AdManager::OnInitialized);
}

void AdManager::Destroyed() {
  if (subscribed_) engine::Services::Ads().AppStateChanged().Unsubscribe(appStateSubscription_);
  if (instance == this) RD = nullptr;
  ReleaseSingleton(instance, this);
}

void AdManager::ConsentStep(const engine::ConsentPrompt& prompt) {
  if (RegionDetector* detector = RD.get()) {
    detector->StartRoutine(detector->CheckUserRegion(prompt.showDialog, prompt.needsDecision, prompt.proceed));
    return;
  }
  // Without a region check the player's region is unknown: ask, as the strictest rules would.
  engine::Log::Warning("AdManager: no region check set up; asking for consent where none is stored");
  if (prompt.needsDecision) {
    if (prompt.showDialog) prompt.showDialog();
  } else if (prompt.proceed) {
    prompt.proceed();
  }
}

void AdManager::OnInitialized() { engine::Services::Ads().ShowBanner(engine::BannerPosition::Bottom); }

void AdManager::OnAppStateChanged(engine::AppState state) {
  engine::Ads::RunOnMainThread([state] { CheckAppOpen(state); });
}

void AdManager::CheckAppOpen(engine::AppState state) {
  if (state != engine::AppState::Foreground) return;
  auto& ads = engine::Services::Ads();
  if (!ads.CanShowAds() || !ads.IsReady(engine::AdKind::AppOpen) || !RC_Handler::OpenAds) return;
  ads.Show(engine::AdKind::AppOpen);
  MyAdHandler::timeSinceLastAd = 0;
}

}  // namespace loom
