#pragma once
// Where a line may break: after spaces (never before closing punctuation), after a hyphen
// inside a word, before and after CJK characters (keeping the kinsoku rules: no line starts with
// a closing mark or small kana, none ends with an opening mark), and in Thai, Lao, Khmer and
// Myanmar between syllable-like clusters (never before a mark or a following vowel, never after
// a leading vowel). Text that has no opportunity where it must break is split at glyph
// clusters by the layout instead.
#include <cstdint>
#include <vector>

namespace engine {

class LineBreaker {
 public:
  // breaks[i] is 1 when a line may start at code point i (1 ≤ i < n); breaks[0] is 0.
  static void Find(const uint32_t* text, int n, std::vector<uint8_t>& breaks);
  static bool IsSpace(uint32_t cp);
};

}  // namespace engine
