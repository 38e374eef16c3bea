#pragma once
// Number texts for translated strings: the default text of an int, float or double, and the
// format specifiers a placeholder may carry ({0:D3}, {0:N0}, {0:F1}, {0:P0}, {0:X}, {0:0.##}).
// Invariant culture: "." before decimals, "," between thousands.
#include <optional>
#include <string>
#include <string_view>

namespace loom {

class FormatArg;

class NumberFormat {
 public:
  // The default text of a number (what a placeholder without a specifier shows).
  static std::string Default(int value);
  static std::string Default(float value);
  static std::string Default(double value);

  // `arg` formatted by `pattern` (the text after ':' in a placeholder). Texts ignore the
  // specifier. nullopt when the specifier does not fit the value (D or X on a non-integer,
  // an unknown standard letter, a precision above 999).
  static std::optional<std::string> Format(const FormatArg& arg, std::string_view pattern);
};

}  // namespace loom
