#pragma once
// Decides, from the player's country, whether ads start-up shows the data-protection consent
// dialog, and whether the home screen offers privacy settings (EU and US). The country comes
// from an IP-geolocation service; its answer is outside input and is checked before use.
#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace loom {

class RegionDetector : public engine::Component {
 public:
  // The geolocation answer; only `country` is used. Members that are absent or not strings
  // read as empty.
  struct GeoData {
    std::string ip, city, region, country, loc, org, postal, timezone;

    // nullopt (and the reason in `why`) for anything that is not a JSON object.
    static std::optional<GeoData> Parse(std::string_view body, std::string* why = nullptr);
  };

  static constexpr std::array<std::string_view, 27> EU_COUNTRIES = {
      "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE",
      "IT", "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE"};

  // Whether the home screen shows its privacy-settings entry. The navigator reads it.
  static inline bool showPrivacySettings = false;

  // A real answer is a few hundred bytes; anything far larger is not one.
  static constexpr std::size_t kMaxAnswerBytes = 16 * 1024;
  static constexpr std::chrono::milliseconds kRequestTimeout{8000};
  // Real seconds past the request's own timeout after which the check gives up regardless.
  static constexpr float kAnswerGraceSeconds = 2.0f;

  static bool IsEuCountry(std::string_view code);

  // The consent step's region check; the caller starts the routine. `action` opens the
  // consent dialog, `showGDPR` says no decision is stored yet, `popUpclose` lets start-up go
  // on without the dialog. A failed lookup calls neither and changes nothing.
  engine::Routine CheckUserRegion(std::function<void()> action, bool showGDPR,
                                  std::function<void()> popUpclose);
};

}  // namespace loom
