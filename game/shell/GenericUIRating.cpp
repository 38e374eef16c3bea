// The navigator's rating operations: the rate offer after a win, the rate panel's button, the
// native review with its fall-back to the store, and the best store link for this device.
#include <exception>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Services.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/shell/GenericUI.h"

namespace loom {

using namespace engine;

// Offers the rating at session counts 4, 8, 12 and so on, until the player has pressed the rate
// button. Zero needs its own test because 0 % 4 is also 0.
void GenericUI::openRatePanel() {
  if (GlobalValues::isRated()) return;
  const int count = GlobalValues::sessionLevelCount;
  if (count == 0 || count % 4 != 0) return;
  SFXManager::PlayCue(SoundType::NewOpenPanel);
  showPanel(PanelType::Rate);
}

void GenericUI::RateUs() {
  SFXManager::PlayCue(SoundType::Click);
  // Set on the press itself, since the store page reports nothing back; the offer does not return
  // even if no rating was left.
  GlobalValues::SetisRated(true);
  Services::Browser().OpenUrl(AppConfig::Get().StorePageUrl());
  hidePanel(PanelType::Rate);
}

void GenericUI::ShowNativeRating() {
  SFXManager::PlayCue(SoundType::Click);
  StartRoutine(NativeRating());
}

// Runs the review in two steps, prepare and ask. Each step waits until its callback has filled in
// a result, and a failure in either opens the store link instead. The completion flag stays false
// unless both succeed.
Routine GenericUI::NativeRating() {
  nativeRatingComplete_ = false;
  // Shared with the callback, so an answer that arrives after the routine has been stopped still
  // has somewhere valid to land.
  auto request = std::make_shared<std::optional<ReviewResult>>();
  Services::Review().Prepare([request](const ReviewResult& r) { *request = r; });
  auto requested = [request] { return request->has_value(); };
  co_await WaitUntil(requested);
  if (!(*request)->ok) {
    Services::Browser().OpenUrl(getRate());
    Log::Warning(kNativeRatingFailed);
    co_return;
  }
  auto launch = std::make_shared<std::optional<ReviewResult>>();
  Services::Review().Ask([launch](const ReviewResult& r) { *launch = r; });
  auto launched = [launch] { return launch->has_value(); };
  co_await WaitUntil(launched);
  if (!(*launch)->ok) {
    Services::Browser().OpenUrl(getRate());
    Log::Warning("Native rating launch failed with error code " + std::to_string((*launch)->errorCode));
    Log::Warning(kNativeRatingFailed);
    co_return;
  }
  nativeRatingComplete_ = true;
}

std::string GenericUI::getRate() {
  const AppConfig& config = AppConfig::Get();
  // Either package means a store app can open the link; otherwise the web page is used.
  if (checkPackageAppIsPresent("com.android.vending") || checkPackageAppIsPresent("com.google.market"))
    return config.StoreAppUrl();
  return config.StorePageUrl();
}

bool GenericUI::checkPackageAppIsPresent(const std::string& package) {
  PackageList list;
  // An exception is turned into a failed list, so both kinds of failure are logged and answered
  // with false, which leads getRate to the web page.
  try {
    list = Services::PackageQuery().InstalledPackages();
  } catch (const std::exception& e) {
    list.ok = false;
    list.error = e.what();
  }
  if (!list.ok) {
    Log::Warning("GenericUI: the installed apps could not be read: " + list.error);
    return false;
  }
  for (const std::string& name : list.names)
    if (name == package) return true;
  return false;
}

}  // namespace loom
