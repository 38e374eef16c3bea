#include "engine/services/AdReadiness.h"

#include <charconv>
#include <cmath>

namespace engine {

std::optional<AdReadiness> AdReadiness::FillRate(double p) {
  if (!std::isfinite(p) || p < 0.0 || p > 1.0) return std::nullopt;
  return AdReadiness(p);
}

std::optional<AdReadiness> AdReadiness::Parse(std::string_view text) {
  if (text == "always") return Always();
  if (text == "never") return Never();
  double p = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), p);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return FillRate(p);
}

std::string AdReadiness::ToString() const {
  if (rate_ >= 1.0) return "always";
  if (rate_ <= 0.0) return "never";
  return "fill rate " + std::to_string(rate_);
}

}  // namespace engine
