#pragma once
// Whether a string can be drawn with real glyphs only: every code point is covered by a font
// of the chain (or the system fallback) and shaping gives no .notdef. For checking translation
// tables and player-facing strings; nothing is rasterised.
#include <string_view>
#include <vector>

#include "engine/text/FontChain.h"
#include "engine/text/TextStyle.h"

namespace engine {

class TextCoverage {
 public:
  // With the shared chain.
  static bool RendersFully(std::string_view utf8, FontWeight weight = FontWeight::Regular);
  // The code points drawn as .notdef, each once, in order of appearance.
  static std::vector<char32_t> MissingCodePoints(std::string_view utf8, const TextStyle& style = {});
  static std::vector<char32_t> MissingCodePoints(std::string_view utf8, const TextStyle& style, FontChain& chain);
};

}  // namespace engine
