#pragma once
// The application's settings from assets/config.json: identity, addresses and the desktop ads'
// behaviour. A missing file, a malformed one or a key of the wrong type logs a warning naming
// the file and key, and that setting keeps its built-in default.
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/AppIdentity.h"
#include "engine/services/AdKind.h"
#include "engine/services/AdReadiness.h"

namespace engine {

struct AppConfig {
  // Without the keys: the program's identity (AppIdentity).
  std::string identifier = AppIdentity::Get().identifier;
  std::string productName = AppIdentity::Get().name;
  // The store's web host; the store page is <storeHost>/store/apps/details?id=<identifier>.
  std::string storeHost = "https://play.google.com";
  std::string privacyPolicyUrl;
  std::string termsUrl;
  // The IP-geolocation service; the region check GETs <geoHost>/json.
  std::string geoHost = "https://ipinfo.io";

  std::array<AdReadiness, 4> adReadiness{};  // by AdKind
  std::array<double, 4> houseAdSeconds{5, 15, 10, 5};
  double adsStartupTimeoutSeconds = 10;

  std::string StorePageUrl() const { return storeHost + "/store/apps/details?id=" + identifier; }
  std::string StoreAppUrl() const { return "market://details?id=" + identifier; }
  std::string GeoUrl() const { return geoHost + "/json"; }

  // Reads the keys present in `json`; `source` names the file in warnings.
  static AppConfig FromJson(const nlohmann::json& json, std::string_view source);
  // The process-wide settings, loaded from the resource "config" on first use.
  static const AppConfig& Get();
  static void Set(AppConfig config);
  // Forgets the loaded settings so the next Get() reads the file again (tests).
  static void Reload();
};

}  // namespace engine
