/*
 * Turns a configured word or number into a load probability and back into text for display.
 */
#include "engine/services/AdReadiness.h"

#include <cmath>

#include "engine/core/TextNumber.h"

namespace engine {

std::optional<AdReadiness> AdReadiness::FillRate(double p) {
  // NaN makes both range comparisons false, so only the finite test rejects it.
  if (!std::isfinite(p) || p < 0.0 || p > 1.0) return std::nullopt;
  return AdReadiness(p);
}

std::optional<AdReadiness> AdReadiness::Parse(std::string_view text) {
  if (text == "always") return Always();
  if (text == "never") return Never();
  auto p = NumberFromText<double>(text);
  return p ? FillRate(*p) : std::nullopt;
}

std::string AdReadiness::ToString() const {
  if (rate_ >= 1.0) return "always";
  if (rate_ <= 0.0) return "never";
  // Meant for reading, as in "fill rate 0.250000"; Parse does not accept this form.
  return "fill rate " + std::to_string(rate_);
}

}  // namespace engine
