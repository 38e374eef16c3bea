/*
 * Finds the player's country through a web lookup and picks the consent callback that follows from
 * it. CheckUserRegion is a routine: it sends the request, waits for an answer or a deadline, has
 * GeoData::Parse read the body and compares the country with the EU list. An EU country runs the
 * dialog callback if the caller asked for it, and any other country runs the proceed callback. A
 * lookup that fails at any step is logged and runs neither.
 */
#include "game/services/RegionDetector.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Services.h"

namespace loom {
namespace {

// Outside text made safe for one log line: printable ASCII only, and short.
std::string ForLog(std::string_view text, std::size_t limit = 120) {
  std::string out;
  for (char c : text.substr(0, limit)) {
    // The cast makes the range test the same whether char is signed or not. A line break becomes
    // one '?', and a two-byte UTF-8 letter becomes two.
    const auto u = static_cast<unsigned char>(c);
    out += (u >= 0x20 && u < 0x7f) ? c : '?';
  }
  if (text.size() > limit) out += "...";
  return out;
}

// A missing field and one of another type both come back empty; without the type test, a number
// such as "postal": 12345 would make get throw.
std::string Member(const nlohmann::json& object, const char* name) {
  auto it = object.find(name);
  return (it != object.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

}  // namespace

// On failure the result is empty and the reason goes to why, if given; on success why is left
// untouched.
std::optional<RegionDetector::GeoData> RegionDetector::GeoData::Parse(std::string_view body,
                                                                      std::string* why) {
  auto fail = [why](std::string reason) -> std::optional<GeoData> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (body.empty()) return fail("the answer is empty");
  if (body.size() > kMaxAnswerBytes)
    return fail("the answer is too large (" + std::to_string(body.size()) + " bytes)");
  // The last argument turns exceptions off, so malformed text comes back as a discarded value,
  // tested next.
  const auto json = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (json.is_discarded()) return fail("the answer is not valid JSON");
  if (!json.is_object()) return fail("the answer is not a JSON object");
  GeoData data;
  data.ip = Member(json, "ip");
  data.city = Member(json, "city");
  data.region = Member(json, "region");
  data.country = Member(json, "country");
  data.loc = Member(json, "loc");
  data.org = Member(json, "org");
  data.postal = Member(json, "postal");
  data.timezone = Member(json, "timezone");
  return data;
}

// The match is exact, letter case included.
bool RegionDetector::IsEuCountry(std::string_view code) {
  return std::find(EU_COUNTRIES.begin(), EU_COUNTRIES.end(), code) != EU_COUNTRIES.end();
}

engine::Routine RegionDetector::CheckUserRegion(std::function<void()> action, bool showGDPR,
                                                std::function<void()> popUpclose) {
  const engine::AppConfig& config = engine::AppConfig::Get();
  if (config.geoHost.empty()) {
    // Offline builds and test runs switch the lookup off this way.
    engine::Log::Warning("RegionDetector: no geolocation host set (geoHost in config.json); no consent decision made");
    co_return;
  }
  // The answer lands in shared state: if this object is gone by then, only that is written.
  auto answer = std::make_shared<std::optional<engine::HttpResponse>>();
  engine::Services::Http().Get(config.GeoUrl(), kRequestTimeout,
                               [answer](const engine::HttpResponse& r) { *answer = r; });

  // A second limit beside the request's own timeout: the grace period lets the client report its
  // timeout first, and the routine still ends if no callback ever comes.
  const double giveUpAt = engine::Time::realTime() +
                          std::chrono::duration<double>(kRequestTimeout).count() + kAnswerGraceSeconds;
  // Named, not a temporary in the co_await: g++ 12 mishandles captured temporaries there.
  std::function<bool()> answeredOrLate = [answer, giveUpAt] {
    return answer->has_value() || engine::Time::realTime() >= giveUpAt;
  };
  co_await engine::WaitUntil(answeredOrLate);

  // The wait ends for either reason, so this test tells an answer from a passed deadline.
  if (!answer->has_value()) {
    engine::Log::Warning("RegionDetector: the geolocation service gave no answer; no consent decision made");
    co_return;
  }
  // The reference points into the shared answer, which this routine keeps alive until it ends.
  const engine::HttpResponse& response = **answer;
  if (!response.ok) {
    engine::Log::Warning("RegionDetector: the geolocation request failed (" + ForLog(response.error) +
                         "); no consent decision made");
    co_return;
  }
  std::string why;
  const auto geo = GeoData::Parse(response.body, &why);
  if (!geo) {
    engine::Log::Warning("RegionDetector: " + why + "; no consent decision made");
    co_return;
  }
  // Parse accepts an object without a country. Going on with an empty code would treat the player
  // as outside the EU and run popUpclose.
  if (geo->country.empty()) {
    engine::Log::Warning("RegionDetector: the answer names no country; no consent decision made");
    co_return;
  }

  engine::Log::Info("RegionDetector: Country code is " + ForLog(geo->country, 16));
  // Set afresh by each usable answer; a failed lookup returns earlier and leaves the old value.
  showPrivacySettings = geo->country == "US";
  if (IsEuCountry(geo->country)) {
    engine::Log::Error("RegionDetector: User is in EU, show GDPR consent.");
    showPrivacySettings = true;
    if (showGDPR && action) action();
    co_return;
  }
  // Reached only with a known country outside the EU. The US comes here too, with
  // showPrivacySettings already true.
  if (popUpclose) popUpclose();
}

}  // namespace loom
