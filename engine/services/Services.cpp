/*
 * Keeps one slot per service in a single static Registry and fills a slot the first time its
 * accessor finds it empty. Setters only swap the slot's content, so a replacement made before
 * first use means the default is never built. Accessors return plain references into the slots,
 * which a later setter or Reset can leave dangling, so callers should ask again rather than keep
 * them. Configure only stores the arguments; they are read when the default ads service is built.
 */
#include "engine/services/Services.h"

#include <string>
#include <vector>

#include "engine/services/AppConfig.h"
#include "engine/services/DesktopAds.h"
#include "engine/services/DesktopAnalytics.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/DesktopHaptics.h"
#include "engine/services/DesktopPackageQuery.h"
#include "engine/services/DesktopReview.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/PlatformServices.h"

namespace engine {
namespace {

struct Registry {
  std::vector<std::string> args;
  std::unique_ptr<engine::Ads> ads;
  // Shared, unlike the other slots, so a presenter replaced here lives on while another owner
  // still holds it.
  std::shared_ptr<engine::AdPresenter> presenter;
  std::unique_ptr<engine::Analytics> analytics;
  std::unique_ptr<engine::Haptics> haptics;
  std::unique_ptr<engine::ShareSheet> share;
  std::unique_ptr<engine::Review> review;
  std::unique_ptr<engine::PackageQuery> packages;
  std::unique_ptr<engine::Browser> browser;
  std::unique_ptr<engine::Application> app;
  std::unique_ptr<engine::Http> http;
};

Registry& R() {
  static Registry r;
  return r;
}

// The factory runs only for an empty slot, so an installed fake never causes the real service to
// be built.
template <class T, class Make>
T& Current(std::unique_ptr<T>& slot, Make make) {
  if (!slot) slot = make();
  return *slot;
}

}  // namespace

void Services::Configure(int argc, const char* const* argv) {
  // Copies the strings, so argv need not outlive the call; a second call replaces the first list
  // but leaves an ads service that already exists as it is.
  R().args.assign(argv, argv + argc);
}

engine::Ads& Services::Ads() {
  return Current(R().ads, [] {
    auto options = DesktopAds::Options::FromConfig(AppConfig::Get());
    // These pointers borrow from the stored strings and serve only for this call; the command line
    // is applied after the config values.
    std::vector<const char*> argv;
    for (const auto& a : R().args) argv.push_back(a.c_str());
    options.ApplyCommandLine(static_cast<int>(argv.size()), argv.data());
    return std::make_unique<DesktopAds>(options);
  });
}
void Services::SetAds(std::unique_ptr<engine::Ads> ads) { R().ads = std::move(ads); }

engine::AdPresenter& Services::AdPresenter() {
  if (!R().presenter) R().presenter = std::make_shared<HeadlessAdPresenter>();
  return *R().presenter;
}
void Services::SetAdPresenter(std::shared_ptr<engine::AdPresenter> presenter) {
  R().presenter = std::move(presenter);
}

engine::Analytics& Services::Analytics() {
  return Current(R().analytics, [] { return std::make_unique<DesktopAnalytics>(); });
}
void Services::SetAnalytics(std::unique_ptr<engine::Analytics> a) { R().analytics = std::move(a); }

engine::Haptics& Services::Haptics() {
  return Current(R().haptics, [] { return std::make_unique<DesktopHaptics>(); });
}
void Services::SetHaptics(std::unique_ptr<engine::Haptics> h) { R().haptics = std::move(h); }

engine::ShareSheet& Services::ShareSheet() {
  return Current(R().share, [] { return PlatformShareSheet(); });
}
void Services::SetShareSheet(std::unique_ptr<engine::ShareSheet> s) { R().share = std::move(s); }

engine::Review& Services::Review() {
  return Current(R().review, [] { return std::make_unique<DesktopReview>(); });
}
void Services::SetReview(std::unique_ptr<engine::Review> r) { R().review = std::move(r); }

engine::PackageQuery& Services::PackageQuery() {
  return Current(R().packages, [] { return std::make_unique<DesktopPackageQuery>(); });
}
void Services::SetPackageQuery(std::unique_ptr<engine::PackageQuery> q) { R().packages = std::move(q); }

engine::Browser& Services::Browser() {
  return Current(R().browser, [] { return PlatformBrowser(); });
}
void Services::SetBrowser(std::unique_ptr<engine::Browser> b) { R().browser = std::move(b); }

engine::Application& Services::Application() {
  return Current(R().app, [] { return PlatformApplication(); });
}
void Services::SetApplication(std::unique_ptr<engine::Application> a) { R().app = std::move(a); }

engine::Http& Services::Http() {
  return Current(R().http, [] { return PlatformHttp(); });
}
void Services::SetHttp(std::unique_ptr<engine::Http> h) { R().http = std::move(h); }

void Services::NotifyFocus(bool focused) {
  // Application handlers run before the ads service is looked up, so one they install gets the
  // call. Either service is created here if missing, so Configure must precede the first focus
  // report.
  Application().NotifyFocus(focused);
  if (focused) Ads().OnAppForeground();
  else Ads().OnAppBackground();
}

void Services::Reset() {
  // The stored arguments stay, so the next default ads service is built with the same options.
  auto& r = R();
  r.ads.reset();
  r.presenter.reset();
  r.analytics.reset();
  r.haptics.reset();
  r.share.reset();
  r.review.reset();
  r.packages.reset();
  r.browser.reset();
  r.app.reset();
  r.http.reset();
}

}  // namespace engine
