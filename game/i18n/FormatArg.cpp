/*
 * Turns an argument into text: a string is returned unchanged, and other values go through
 * NumberFormat::Default, chosen by type at compile time.
 */
#include "game/i18n/FormatArg.h"

#include "game/i18n/NumberFormat.h"

namespace loom {

std::string FormatArg::ToString() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::string>)
          return v;
        else
          return NumberFormat::Default(v);
      },
      value_);
}

}  // namespace loom
