#pragma once
// How often a desktop advert of one kind is ready: always, never, or with a fill rate p, in
// which case each time an advert is wanted and none is loaded, a load succeeds with
// probability p. Written "always", "never" or a number from 0 to 1 (in config.json and after
// --ads on the command line).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AdReadiness {
 public:
  constexpr AdReadiness() = default;
  static constexpr AdReadiness Always() { return AdReadiness(1.0); }
  static constexpr AdReadiness Never() { return AdReadiness(0.0); }
  // nullopt when out of [0, 1] or not a number.
  static std::optional<AdReadiness> FillRate(double p);
  // "always", "never" or a number in [0, 1]; nullopt for anything else.
  static std::optional<AdReadiness> Parse(std::string_view text);

  constexpr double Rate() const { return rate_; }
  // Decides one load, given a uniform draw in [0, 1).
  constexpr bool Loads(double draw) const { return rate_ >= 1.0 || (rate_ > 0.0 && draw < rate_); }
  std::string ToString() const;

 private:
  constexpr explicit AdReadiness(double rate) : rate_(rate) {}
  double rate_ = 1.0;
};

}  // namespace engine
