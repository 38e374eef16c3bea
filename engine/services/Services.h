#pragma once
// Where game code reaches the current implementation of each outside service. On first use
// each one is the platform's implementation (HTTP, browser and share sheet from
// PlatformServices.h, the rest the desktop's); tests install fakes with the setters. Main
// thread only. A setter's nullptr puts the platform's implementation back on next use.
#include <memory>

#include "engine/services/AdPresenter.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/Application.h"
#include "engine/services/Browser.h"
#include "engine/services/Haptics.h"
#include "engine/services/Http.h"
#include "engine/services/PackageQuery.h"
#include "engine/services/Review.h"
#include "engine/services/ShareSheet.h"

namespace engine {

class Services {
 public:
  // Reads the services' command-line options (`--ads always|never|FILL_RATE`, `--seed N`);
  // call before first use.
  static void Configure(int argc, const char* const* argv);

  static engine::Ads& Ads();
  static void SetAds(std::unique_ptr<engine::Ads> ads);
  // Draws the desktop's house adverts; headless (ends each advert as watched) until the UI
  // layer installs its own.
  static engine::AdPresenter& AdPresenter();
  static void SetAdPresenter(std::shared_ptr<engine::AdPresenter> presenter);
  static engine::Analytics& Analytics();
  static void SetAnalytics(std::unique_ptr<engine::Analytics> analytics);
  static engine::Haptics& Haptics();
  static void SetHaptics(std::unique_ptr<engine::Haptics> haptics);
  static engine::ShareSheet& ShareSheet();
  static void SetShareSheet(std::unique_ptr<engine::ShareSheet> share);
  static engine::Review& Review();
  static void SetReview(std::unique_ptr<engine::Review> review);
  static engine::PackageQuery& PackageQuery();
  static void SetPackageQuery(std::unique_ptr<engine::PackageQuery> query);
  static engine::Browser& Browser();
  static void SetBrowser(std::unique_ptr<engine::Browser> browser);
  static engine::Application& Application();
  static void SetApplication(std::unique_ptr<engine::Application> app);
  static engine::Http& Http();
  static void SetHttp(std::unique_ptr<engine::Http> http);

  // The platform layer reports window focus: raises Application().FocusChanged() and tells the
  // ads service the app came to the front or went to the back.
  static void NotifyFocus(bool focused);

  // Drops every installed service (tests).
  static void Reset();
};

}  // namespace engine
