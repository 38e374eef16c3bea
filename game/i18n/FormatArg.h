#pragma once
// One argument of a translated text: an int, a float, a double or a text. The kind matters:
// only the three number kinds are written with Arabic-Indic digits in Arabic, and the number
// format specifiers ({0:D3}, {0:N0}) apply to numbers only.
#include <string>
#include <string_view>
#include <variant>

namespace loom {

class FormatArg {
 public:
  using Value = std::variant<int, float, double, std::string>;

  FormatArg(int v) : value_(v) {}
  FormatArg(float v) : value_(v) {}
  FormatArg(double v) : value_(v) {}
  FormatArg(std::string v) : value_(std::move(v)) {}
  FormatArg(std::string_view v) : value_(std::string(v)) {}
  FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
  // A bool would silently become 0 or 1; say what is meant instead.
  FormatArg(bool) = delete;

  const Value& value() const { return value_; }
  // Exactly an int, a float or a double.
  bool IsNumeric() const { return !std::holds_alternative<std::string>(value_); }
  // The default text of the value: decimal for int, the shortest text that reads back to the
  // same value for float and double ("1.5", "0.1", "1E+20"), the text itself for text.
  std::string ToString() const;

 private:
  Value value_;
};

}  // namespace loom
