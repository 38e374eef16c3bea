#pragma once
// The desktop's ads service: our own house adverts. Readiness per kind comes from config.json
// ("ads.ready") or `--ads always|never|FILL_RATE`; full-screen adverts are put on screen by the
// current AdPresenter (Services::AdPresenter() unless one is given), for the lengths in
// "ads.houseAdSeconds". A shown advert is used up; the next one loads when it is next wanted.
// The consent answer is kept in the store under "engine.adsConsent" (1 granted, 0 refused).
#include <array>
#include <cstdint>
#include <memory>

#include "engine/services/AdPresenter.h"
#include "engine/services/AdReadiness.h"
#include "engine/services/Ads.h"
#include "engine/services/AppConfig.h"

namespace engine {

class DesktopAds : public Ads {
 public:
  struct Options {
    std::array<AdReadiness, 4> readiness{};
    std::array<double, 4> seconds{5, 15, 10, 5};
    double startupTimeoutSeconds = 10;
    std::uint64_t seed = 0;
    bool seeded = false;

    static Options FromConfig(const AppConfig& config);
    // `--ads always|never|FILL_RATE` sets every kind; `--seed N` seeds the fill-rate draws.
    // A bad value is reported and ignored.
    void ApplyCommandLine(int argc, const char* const* argv);
  };

  static constexpr const char* kConsentKey = "engine.adsConsent";

  explicit DesktopAds(Options options, std::shared_ptr<AdPresenter> presenter = nullptr);
  ~DesktopAds() override;

  void SetConsentStep(ConsentStep step) override;
  void Initialize(std::function<void()> onComplete) override;
  bool IsInitialized() const override;
  void ShowBanner(BannerPosition position) override;
  void HideBanner() override;
  bool IsBannerVisible() const override;
  bool CanShowAds() const override;
  bool IsReady(AdKind kind) override;
  void Show(AdKind kind, Completion onClosed) override;

  void SetReadiness(AdKind kind, AdReadiness readiness);
  void Seed(std::uint64_t seed);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
