#pragma once
// The ads service: start-up with a consent step, a banner, and full-screen adverts of four
// kinds. Every callback runs on the main thread, never inside the call that asked for it.
#include <functional>

#include "engine/core/Event.h"
#include "engine/services/AdKind.h"
#include "engine/services/MainThread.h"

namespace engine {

enum class AppState { Foreground, Background };
enum class BannerPosition { Bottom, Top };

// What the ads start-up hands to the game's consent step.
struct ConsentPrompt {
  // No consent decision is stored yet.
  bool needsDecision = true;
  // Opens the consent dialog; start-up goes on once the player has answered.
  std::function<void()> showDialog;
  // Start-up goes on without the dialog.
  std::function<void()> proceed;
};

class Ads {
 public:
  using ConsentStep = std::function<void(const ConsentPrompt&)>;
  using Completion = std::function<void(bool)>;

  virtual ~Ads() = default;

  // The game's consent step, run by Initialize before any advert is served. If it neither
  // proceeds nor opens the dialog, start-up goes on by itself after a timeout.
  virtual void SetConsentStep(ConsentStep step) = 0;
  // Starts the service; `onComplete` runs once it is up (at once, on the next pump, if it
  // already is). Calling it again adds a waiter and does not start over.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void ShowBanner(BannerPosition position = BannerPosition::Bottom) = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerVisible() const = 0;

  // Whether adverts may be shown at all (false until start-up is done).
  virtual bool CanShowAds() const = 0;
  virtual bool IsReady(AdKind kind) = 0;
  // Shows an advert of `kind`. `onClosed` (optional) gets, for a rewarded kind, true only when
  // it was watched to the end; for the others, true when one was shown. An advert that is not
  // ready, or asked for while another is on screen, is not shown and reports false.
  virtual void Show(AdKind kind, Completion onClosed = {}) = 0;

  // The platform reports the app coming to the front or going to the back; the service raises
  // AppStateChanged for each.
  virtual void OnAppForeground() { appStateChanged_.Raise(AppState::Foreground); }
  virtual void OnAppBackground() { appStateChanged_.Raise(AppState::Background); }
  Event<AppState>& AppStateChanged() { return appStateChanged_; }

  // The service's main-thread executor.
  static void RunOnMainThread(std::function<void()> task) { MainThread::Post(std::move(task)); }

 protected:
  Event<AppState> appStateChanged_;
};

}  // namespace engine
