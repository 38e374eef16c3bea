#pragma once
// A scriptable ads service for tests. Readiness is set per kind; Initialize completes at once
// (or runs the consent step, whose answers complete it); a shown advert reports the scripted
// result at once, or is held until Finish(). Callbacks run synchronously, inside the call, so
// tests need not pump.
#include <array>
#include <optional>
#include <vector>

#include "engine/services/Ads.h"

namespace engine {

class FakeAds : public Ads {
 public:
  void SetConsentStep(ConsentStep step) override { consentStep = std::move(step); }
  void Initialize(std::function<void()> onComplete) override;
  bool IsInitialized() const override { return initialized; }
  void ShowBanner(BannerPosition position) override {
    banner = true;
    bannerPosition = position;
  }
  void HideBanner() override { banner = false; }
  bool IsBannerVisible() const override { return banner; }
  bool CanShowAds() const override { return canShowAds; }
  bool IsReady(AdKind kind) override { return ready[Index(kind)]; }
  void Show(AdKind kind, Completion onClosed) override;

  void SetReady(AdKind kind, bool value) { ready[Index(kind)] = value; }
  void SetAllReady(bool value) { ready.fill(value); }
  // Ends a held advert with `result`; false when none is held.
  bool Finish(bool result);
  // Completes a held Initialize.
  void CompleteInitialize();

  // Script.
  std::array<bool, 4> ready{true, true, true, true};
  bool canShowAds = true;
  // The result a rewarded advert reports; nullopt holds it until Finish().
  std::optional<bool> rewardedResult = true;
  // Shown adverts are used up (their kind is no longer ready).
  bool consumeOnShow = false;
  // Initialize waits for CompleteInitialize() (ignored when a consent step is set).
  bool holdInitialize = false;
  bool needsConsentDecision = true;

  // Record.
  ConsentStep consentStep;
  bool initialized = false;
  int initializeCalls = 0;
  bool consentDialogShown = false;
  bool banner = false;
  BannerPosition bannerPosition = BannerPosition::Bottom;
  std::vector<AdKind> shown;
  // Shows asked for while not ready.
  std::vector<AdKind> refused;

 private:
  std::vector<std::function<void()>> waiters_;
  Completion held_;
};

}  // namespace engine
