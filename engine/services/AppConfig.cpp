/*
 * Loads the app's settings from config.json on first use and keeps one shared copy behind a mutex.
 * FromJson starts from the built-in defaults and overwrites a field only when its value has the
 * right type and range, so a bad entry costs a warning and not the rest of the file. Set replaces
 * the shared copy, and Reload drops it so that the next Get reads the file again.
 */
#include "engine/services/AppConfig.h"

#include <memory>
#include <mutex>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct ConfigState {
  std::mutex mutex;
  std::unique_ptr<AppConfig> config;
};

ConfigState& State() {
  static ConfigState s;
  return s;
}

// Each reading method leaves `out` untouched when the key is absent or its value is unfit, so
// `out` must already hold the default. An absent key is silent; an unfit value is logged.
class Reader {
 public:
  explicit Reader(std::string_view source) : source_(source) {}

  void Warn(std::string_view key, std::string_view what) const {
    Log::Warning(source_ + ": \"" + std::string(key) + "\" " + std::string(what) +
                 "; using the default");
  }

  void String(const nlohmann::json& j, const char* key, std::string& out) const {
    if (!j.contains(key)) return;
    if (j[key].is_string()) out = j[key].get<std::string>();
    else Warn(key, "should be a string");
  }

  // `prefix` is where `j` sits in the file ("ads."), so warnings name the whole key.
  void Number(const nlohmann::json& j, std::string_view prefix, std::string_view key, double min,
              double max, double& out) const {
    auto it = j.find(key);
    if (it == j.end()) return;
    // Both limits are allowed values. The type is tested first because get<double> throws on a
    // value such as a string.
    if (it->is_number() && it->get<double>() >= min && it->get<double>() <= max) out = it->get<double>();
    else Warn(std::string(prefix) + std::string(key), "should be a number from " + Num(min) + " to " + Num(max));
  }

  void Readiness(const nlohmann::json& j, std::string_view prefix, std::string_view key,
                 AdReadiness& out) const {
    auto it = j.find(key);
    if (it == j.end()) return;
    // Stays empty for a value that is neither text nor number, and so ends in the same warning as
    // a bad rate. The text form may also hold a number, such as "0.5".
    std::optional<AdReadiness> r;
    if (it->is_string()) r = AdReadiness::Parse(it->get<std::string>());
    else if (it->is_number()) r = AdReadiness::FillRate(it->get<double>());
    if (r) out = *r;
    else Warn(std::string(prefix) + std::string(key), "should be \"always\", \"never\" or a fill rate from 0 to 1");
  }

 private:
  static std::string Num(double v) {
    std::string s = std::to_string(v);
    // to_string writes six decimals: 120 becomes "120.000000", then "120." and at last "120". The
    // decimal point stops the erasing, so the zeros of a whole number survive.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::string source_;
};

}  // namespace

AppConfig AppConfig::FromJson(const nlohmann::json& json, std::string_view source) {
  AppConfig c;
  Reader r(source);
  if (!json.is_object()) {
    Log::Warning(std::string(source) + ": expected a JSON object; using the built-in settings");
    return c;
  }
  r.String(json, "identifier", c.identifier);
  r.String(json, "productName", c.productName);
  r.String(json, "storeHost", c.storeHost);
  r.String(json, "privacyPolicyUrl", c.privacyPolicyUrl);
  r.String(json, "termsUrl", c.termsUrl);
  r.String(json, "geoHost", c.geoHost);
  // Trailing slashes go, however many, so "host//" becomes "host" and a path starting with a slash
  // can be appended.
  for (std::string* host : {&c.storeHost, &c.geoHost})
    while (!host->empty() && host->back() == '/') host->pop_back();

  if (!json.contains("ads")) return c;
  const auto& ads = json["ads"];
  if (!ads.is_object()) {
    r.Warn("ads", "should be an object");
    return c;
  }
  if (ads.contains("ready")) {
    if (ads["ready"].is_object()) {
      // Looks up the known kinds by name, so other keys in this object are ignored without a
      // warning.
      for (AdKind k : kAdKinds) r.Readiness(ads["ready"], "ads.ready.", AdKindName(k), c.adReadiness[Index(k)]);
    } else {
      r.Warn("ads.ready", "should be an object");
    }
  }
  if (ads.contains("houseAdSeconds")) {
    if (ads["houseAdSeconds"].is_object()) {
      for (AdKind k : kAdKinds)
        r.Number(ads["houseAdSeconds"], "ads.houseAdSeconds.", AdKindName(k), 0, 120, c.houseAdSeconds[Index(k)]);
    } else {
      r.Warn("ads.houseAdSeconds", "should be an object");
    }
  }
  r.Number(ads, "ads.", "startupTimeoutSeconds", 0, 600, c.adsStartupTimeoutSeconds);
  return c;
}

// The reference stays valid only until the next Set or Reload, which destroy the object it points
// to.
const AppConfig& AppConfig::Get() {
  auto& s = State();
  // Held during the whole load, so threads that arrive together read the file once. The mutex is
  // not recursive: nothing called from here may call Get, Set or Reload.
  std::lock_guard lock(s.mutex);
  if (!s.config) {
    // The defaults are stored before the file is looked for. If it is missing or unreadable they
    // stay, and later calls neither try again nor repeat the warning.
    s.config = std::make_unique<AppConfig>();
    auto file = Resources::Find("config", ".json");
    std::optional<std::string> text;
    if (file) text = Resources::ReadFile(*file);
    if (!file) {
      auto other = Resources::FindNonFile("config", ".json");
      Log::Warning((other ? other->string() + " is not a file"
                          : "config.json not found in " + Resources::MainRoot().string()) +
                   "; using the built-in settings");
    } else if (!text) {
      Log::Warning(file->string() + ": cannot be read; using the built-in settings");
    } else if (auto json = Resources::ParseJson(*text, file->string())) {
      *s.config = FromJson(*json, file->string());
    } else {
      Log::Warning(file->string() + ": using the built-in settings");
    }
  }
  return *s.config;
}

void AppConfig::Set(AppConfig config) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // With a copy in place, Get does not look at the file until Reload is called.
  s.config = std::make_unique<AppConfig>(std::move(config));
}

void AppConfig::Reload() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.config.reset();
}

}  // namespace engine
