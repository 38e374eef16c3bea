#pragma once
// A number read from a whole text ("12", "-3", "0.5"): nothing before or after it, no sign
// other than a leading minus, no spaces. Command lines, scripts and settings read their
// numbers through it, so they all accept and refuse the same texts.
#include <charconv>
#include <optional>
#include <string_view>

namespace engine {

template <class T>
std::optional<T> NumberFromText(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  auto [stop, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

// The same, into `out`, which keeps its value when the text is not a number.
template <class T>
bool NumberFromText(std::string_view text, T& out) {
  auto n = NumberFromText<T>(text);
  if (n) out = *n;
  return n.has_value();
}

}  // namespace engine
