#pragma once
// What one key of the store holds, told apart: nothing, a whole number, a text, or a value of
// another kind (a fraction, a blob, a null). The game writes only whole numbers and texts, so
// the last kind, and a text where a number belongs, come from a damaged or hand-edited store.
#include <string>
#include <string_view>

namespace loom {

struct StoredValue {
  enum class Kind { Absent, Whole, Text, Other };
  Kind kind = Kind::Absent;
  int whole = 0;     // Kind::Whole (the store saturates what an int cannot hold)
  std::string text;  // Kind::Text

  static StoredValue Read(std::string_view key);

  // The value as a warning shows it: 12, 'abc', "(neither a whole number nor a text)".
  std::string Describe() const;
};

}  // namespace loom
