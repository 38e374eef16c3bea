/*
 * Decides for each pair of neighbouring code points whether a line may start at the second. Find
 * runs an ordered chain of tests in which the first match wins, built on small classifiers for
 * marks, glue, spaces, punctuation and scripts. The classifiers combine fixed code point lists
 * with HarfBuzz's Unicode categories. No state is kept between calls.
 */
#include "engine/text/LineBreaker.h"

#include <hb.h>

namespace engine {
namespace {

hb_unicode_general_category_t Category(uint32_t cp) {
  return hb_unicode_general_category(hb_unicode_funcs_get_default(), cp);
}

bool IsMark(uint32_t cp) {
  auto c = Category(cp);
  return c == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || c == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         c == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool IsLetterOrDigit(uint32_t cp) {
  switch (Category(cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_LOWERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_UPPERCASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_TITLECASE_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_MODIFIER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_OTHER_LETTER:
    case HB_UNICODE_GENERAL_CATEGORY_DECIMAL_NUMBER: return true;
    default: return false;
  }
}

// Ideographs, kana and their punctuation: a line may break around each of them.
bool IsCjk(uint32_t c) {
  // Hangul syllables (0xAC00 to 0xD7A3) are in none of these ranges, so a run of them breaks at
  // spaces, as Latin does.
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3040 && c <= 0x30FF) ||
         (c >= 0x3100 && c <= 0x312F) || (c >= 0x31A0 && c <= 0x31FF) || (c >= 0x3200 && c <= 0x33FF) ||
         (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
         (c >= 0x20000 && c <= 0x3FFFF);
}

// Scripts written without spaces between words, broken here between clusters.
bool IsClusterBroken(uint32_t c) {
  // Thai and Lao share the first range; Myanmar is the second and Khmer the third.
  return (c >= 0x0E00 && c <= 0x0EFF) || (c >= 0x1000 && c <= 0x109F) || (c >= 0x1780 && c <= 0x17FF);
}
// Thai and Lao store these vowels before the consonant they belong to, so a break after one would
// tear the syllable apart.
bool IsLeadingVowel(uint32_t c) { return (c >= 0x0E40 && c <= 0x0E44) || (c >= 0x0EC0 && c <= 0x0EC4); }
bool IsFollowingVowel(uint32_t c) {
  // Besides Thai and Lao signs, this holds the Khmer and Myanmar sentence marks, which stay with
  // the text before them.
  switch (c) {
    case 0x0E2F: case 0x0E30: case 0x0E32: case 0x0E33: case 0x0E45: case 0x0E46:
    case 0x0EAF: case 0x0EB0: case 0x0EB2: case 0x0EB3: case 0x0EC6:
    case 0x17D4: case 0x17D5: case 0x104A: case 0x104B: return true;
    default: return false;
  }
}

// Kinsoku and Latin: what may not begin a line.
bool NoBreakBefore(uint32_t c) {
  switch (c) {
    case '!': case '%': case ')': case ',': case '.': case ':': case ';': case '?': case ']': case '}':
    case 0x00BB: case 0x2019: case 0x201D: case 0x2026: case 0x203A: case 0x3001: case 0x3002:
    case 0x30FC: case 0x30FB: case 0x3005: case 0x303B: case 0x309D: case 0x309E: case 0x30FD: case 0x30FE:
    case 0x3041: case 0x3043: case 0x3045: case 0x3047: case 0x3049: case 0x3063: case 0x3083:
    case 0x3085: case 0x3087: case 0x308E: case 0x3095: case 0x3096: case 0x30A1: case 0x30A3:
    case 0x30A5: case 0x30A7: case 0x30A9: case 0x30C3: case 0x30E3: case 0x30E5: case 0x30E7:
    case 0x30EE: case 0x30F5: case 0x30F6: case 0xFF01: case 0xFF05: case 0xFF09: case 0xFF0C:
    case 0xFF0E: case 0xFF1A: case 0xFF1B: case 0xFF1F: case 0xFF3D: case 0xFF5D: case 0xFF61:
    case 0xFF63: case 0xFF64: case 0xFF65: case 0xFF70: case 0x0964: case 0x0965: case 0x061F:
    case 0x060C: case 0x061B: case 0x0E2F: return true;
    default: break;
  }
  if (c >= 0x31F0 && c <= 0x31FF) return true;  // small katakana
  // The category catches closing marks that the list above does not name.
  auto cat = Category(c);
  return cat == HB_UNICODE_GENERAL_CATEGORY_CLOSE_PUNCTUATION || cat == HB_UNICODE_GENERAL_CATEGORY_FINAL_PUNCTUATION;
}

// What may not end a line.
bool NoBreakAfter(uint32_t c) {
  switch (c) {
    case '(': case '[': case '{': case 0x00AB: case 0x00BF: case 0x00A1: case 0x2018: case 0x201C:
    case 0x2039: case 0x3008: case 0x300A: case 0x300C: case 0x300E: case 0x3010: case 0x3014:
    case 0x3016: case 0x3018: case 0x301A: case 0xFF08: case 0xFF3B: case 0xFF5B: case 0xFF62: return true;
    default: break;
  }
  auto cat = Category(c);
  return cat == HB_UNICODE_GENERAL_CATEGORY_OPEN_PUNCTUATION || cat == HB_UNICODE_GENERAL_CATEGORY_INITIAL_PUNCTUATION;
}

// These forbid a break on both sides: the no-break spaces, the word joiner, and the zero width
// joiner that holds emoji sequences together.
bool IsGlue(uint32_t c) {
  return c == 0x00A0 || c == 0x202F || c == 0x2007 || c == 0x2060 || c == 0xFEFF || c == 0x200D;
}

}  // namespace

bool LineBreaker::IsSpace(uint32_t c) {
  // The figure space 0x2007 is left out, and 0x00A0 is not listed, because both count as glue.
  return c == ' ' || c == '\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x200A && c != 0x2007) ||
         c == 0x205F || c == 0x3000;
}

void LineBreaker::Find(const uint32_t* t, int n, std::vector<uint8_t>& breaks) {
  // A zero or negative n leaves breaks empty.
  breaks.assign(n > 0 ? n : 0, 0);
  for (int i = 1; i < n; ++i) {
    const uint32_t a = t[i - 1], b = t[i];
    bool can = false;
    // Order matters here. A space never starts a line, so in "a  b" only index 3, the b, gets a
    // break. Closing marks are tested before the space rule, so "a !" stays together, while a
    // space after an opening mark still allows a break. A hyphen needs a letter or digit on both
    // sides: "re-do" may break before the d, "-5" may not. With no rule matching, can stays false
    // and Latin words remain whole.
    if (IsMark(b) || IsGlue(a) || IsGlue(b) || IsSpace(b)) can = false;
    else if (NoBreakBefore(b)) can = false;
    else if (IsSpace(a) || a == 0x200B) can = true;
    else if (NoBreakAfter(a)) can = false;
    else if ((a == '-' || a == 0x2010 || a == 0x2013 || a == 0x2014) && i >= 2 && IsLetterOrDigit(t[i - 2]) &&
             IsLetterOrDigit(b)) can = true;
    else if (IsCjk(a) || IsCjk(b)) can = true;
    else if (IsClusterBroken(a) && IsClusterBroken(b)) can = !IsLeadingVowel(a) && !IsFollowingVowel(b);
    breaks[i] = can ? 1 : 0;
  }
}

}  // namespace engine
