#pragma once
// Fills numbered placeholders: "{0}", "{1,5}" (right-aligned in 5), "{0,-5}" (left-aligned),
// "{0:D3}" (a number format, see NumberFormat), "{{" and "}}" for literal braces.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/i18n/FormatArg.h"

namespace loom {

class CompositeFormat {
 public:
  // The filled text, or nullopt when text and arguments do not fit: a lone "{" or "}", a
  // placeholder that is not a number, an index beyond the arguments, a bad alignment, or a
  // number format the argument cannot take.
  static std::optional<std::string> Format(std::string_view format,
                                           std::span<const FormatArg> args);
  // The distinct placeholder indices of `format`, ascending; nullopt if it is malformed.
  static std::optional<std::vector<int>> PlaceholderIndices(std::string_view format);
};

}  // namespace loom
