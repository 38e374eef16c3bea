/*
 * Shapes one paragraph into glyph runs. Shape first gives each code point a bidi level, a script
 * and a font, then cuts the text wherever one of the three changes and passes each run to
 * HarfBuzz. Glyph results are folded back into per-character arrays, which line wrapping reads
 * without looking at glyphs. The order matters: scripts and fonts both rely on nextStrong_, and
 * runs need all three properties settled. The HarfBuzz buffer and the work vectors are reused
 * between calls.
 */
#include "engine/text/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

namespace engine {
namespace {

// Tests whole right-to-left blocks plus the directional marks, embeddings and isolates. A match
// too many only costs a FriBidi pass.
bool NeedsBidi(const uint32_t* t, int n) {
  for (int i = 0; i < n; ++i) {
    uint32_t c = t[i];
    if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
        (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF) || c == 0x200F ||
        (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
      return true;
  }
  return false;
}

// Characters of these scripts are shared between writing systems or take the script of their base,
// so they cannot decide a run's script.
bool IsNeutralScript(uint32_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

}  // namespace

bool TextShaper::IsIgnorable(uint32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x00AD || c == 0x034F || c == 0x061C ||
         (c >= 0x115F && c <= 0x1160) || (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
         c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF || c == 0xFFA0 ||
         (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) ||
         (c >= 0xE0000 && c <= 0xE0FFF);
}

TextShaper::TextShaper(FontChain& chain) : chain_(chain), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

void TextShaper::Shape(const uint32_t* text, int n, const TextStyle& style, ShapedParagraph& out) {
  out.runs.clear();
  out.glyphs.clear();
  out.charAdvance.assign(n, 0.0f);
  out.clusterStart.assign(n, 0);
  out.missing.assign(n, 0);
  out.rightToLeft = style.direction == TextDirection::RightToLeft;
  // An empty paragraph leaves with no runs, and its direction is right to left only if the style
  // asks for it.
  if (n <= 0) return;

  // Tabs shape as spaces; other controls as a zero-width space, which shaping hides.
  shapeText_.assign(text, text + n);
  // Replacement is one for one, so indices into shapeText_ and text stay interchangeable.
  for (auto& c : shapeText_)
    if (c == '\t') c = ' ';
    else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) c = 0x200B;
  const uint32_t* t = shapeText_.data();

  // Bidi levels; text with nothing right-to-left in it skips FriBidi altogether.
  levels_.assign(n, 0);
  if (style.direction == TextDirection::RightToLeft || NeedsBidi(t, n)) {
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(t, n, types.data());
    fribidi_get_bracket_types(t, n, types.data(), brackets.data());
    FriBidiParType dir = style.direction == TextDirection::Auto          ? FRIBIDI_PAR_ON
                         : style.direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                          : FRIBIDI_PAR_LTR;
    // Returns 0 on failure. On success dir holds the resolved direction, which is how Auto becomes
    // left or right.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir, levels.data()) != 0) {
      for (int i = 0; i < n; ++i) levels_[i] = static_cast<int8_t>(levels[i]);
      out.rightToLeft = FRIBIDI_IS_RTL(dir);
    } else {
      // Without levels the whole paragraph is treated as one direction, the one the style asked
      // for.
      std::fill(levels_.begin(), levels_.end(), static_cast<int8_t>(out.rightToLeft ? 1 : 0));
    }
  }

  // Scripts: neutral characters (spaces, punctuation, marks) join the script around them.
  hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  scripts_.resize(n);
  // The extra last entry stays −1, so the backward pass can read i + 1 at the end. For "a, b" the
  // result is 0 3 3 3 −1; an entry equal to its own index marks a strong character.
  nextStrong_.assign(n + 1, -1);
  for (int i = 0; i < n; ++i) scripts_[i] = hb_unicode_script(uf, t[i]);
  for (int i = n - 1; i >= 0; --i)
    nextStrong_[i] = IsNeutralScript(scripts_[i]) || IsIgnorable(t[i]) ? nextStrong_[i + 1] : i;
  // Leading neutrals have nothing before them, so they take the first strong script: the bracket
  // in "(abc" becomes Latin. Later neutrals take the script before them.
  uint32_t current = nextStrong_[0] >= 0 ? scripts_[nextStrong_[0]] : static_cast<uint32_t>(HB_SCRIPT_COMMON);
  for (int i = 0; i < n; ++i) {
    if (IsNeutralScript(scripts_[i])) scripts_[i] = current;
    else current = scripts_[i];
  }

  // Fonts: each strong character takes the first font of the chain that has it; a neutral one
  // stays with its neighbour's font when that font has it too (so an Arabic run keeps its
  // spaces and a base keeps its marks), else goes to the chain like the rest.
  const HanVariant han = FontChain::HanVariantFor(style.language);
  Font* primary = chain_.Primary(style.weight);
  fonts_.assign(n, nullptr);
  // Strong characters are resolved in a pass of their own because a neutral one looks ahead to the
  // font of the next strong one.
  for (int i = 0; i < n; ++i)
    if (nextStrong_[i] == i) fonts_[i] = chain_.FontFor(t[i], style.weight, han);
  for (int i = 0; i < n; ++i) {
    if (nextStrong_[i] == i) {
      if (!fonts_[i]) {
        fonts_[i] = primary;
        out.missing[i] = 1;
      }
      continue;
    }
    // The previous character is already settled, so a font choice carries along a series of
    // neutrals. It is tried before the next one, which keeps a mark with its base.
    Font* prev = i > 0 ? fonts_[i - 1] : nullptr;
    int j = nextStrong_[i];
    Font* next = j >= 0 ? fonts_[j] : nullptr;
    if (IsIgnorable(t[i])) fonts_[i] = prev ? prev : next ? next : primary;
    else if (prev && prev->Covers(t[i])) fonts_[i] = prev;
    else if (next && next->Covers(t[i])) fonts_[i] = next;
    else if (Font* f = chain_.FontFor(t[i], style.weight, han)) fonts_[i] = f;
    else {
      fonts_[i] = primary;
      out.missing[i] = 1;
    }
  }

  // Runs of one level, script and font.
  for (int i = 0; i < n;) {
    int j = i + 1;
    while (j < n && levels_[j] == levels_[i] && scripts_[j] == scripts_[i] && fonts_[j] == fonts_[i]) ++j;
    ShapedRun run;
    run.start = i;
    run.end = j;
    run.level = levels_[i];
    run.font = fonts_[i];
    out.runs.push_back(run);
    i = j;
  }

  hb_language_t lang = style.language.empty() ? HB_LANGUAGE_INVALID
                                              : hb_language_from_string(style.language.c_str(), -1);
  for (ShapedRun& run : out.runs) {
    run.firstGlyph = static_cast<int>(out.glyphs.size());
    hb_font_t* font = run.font ? run.font->Shaper() : nullptr;
    if (!font) {
      // The run keeps glyphCount 0 and its characters zero advance, so it takes no width.
      for (int i = run.start; i < run.end; ++i) out.missing[i] = !IsIgnorable(text[i]);
      continue;
    }
    // Clearing also drops the previous run's direction, script and language, so they are set again
    // below.
    hb_buffer_clear_contents(buffer_);
    // The whole paragraph is passed with the run as a range: HarfBuzz sees the neighbouring text,
    // so Arabic letters can join across a run edge, and cluster values are paragraph indices.
    hb_buffer_add_codepoints(buffer_, t, n, static_cast<unsigned>(run.start), run.end - run.start);
    hb_buffer_set_direction(buffer_, run.level & 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, static_cast<hb_script_t>(scripts_[run.start]));
    if (lang != HB_LANGUAGE_INVALID) hb_buffer_set_language(buffer_, lang);
    // Fills in only what is still unset, here the language when the style names none.
    hb_buffer_guess_segment_properties(buffer_);
    hb_buffer_set_flags(buffer_, static_cast<hb_buffer_flags_t>((run.start == 0 ? HB_BUFFER_FLAG_BOT : 0) |
                                                                (run.end == n ? HB_BUFFER_FLAG_EOT : 0)));
    hb_shape(font, buffer_, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    // An advance of 600 in a font of 1000 units per em becomes 0.6.
    const float toEm = 1.0f / run.font->UnitsPerEm();
    for (unsigned g = 0; g < count; ++g) {
      ShapedGlyph sg;
      sg.glyph = info[g].codepoint;
      sg.cluster = std::clamp(static_cast<int>(info[g].cluster), run.start, run.end - 1);
      sg.advance = pos[g].x_advance * toEm;
      sg.offsetX = pos[g].x_offset * toEm;
      sg.offsetY = pos[g].y_offset * toEm;
      out.glyphs.push_back(sg);
      // Several glyphs of one cluster add up on its first character. An "fi" ligature puts its
      // whole advance on the f and leaves the i at 0 with no cluster start, so a line cannot break
      // between them.
      out.charAdvance[sg.cluster] += sg.advance;
      out.clusterStart[sg.cluster] = 1;
    }
    // A separate pass, because finding a cluster's end needs the starts of the whole run, and
    // right-to-left glyphs arrive with clusters descending.
    for (unsigned g = 0; g < count; ++g) {
      const int c = out.glyphs[run.firstGlyph + g].cluster;
      if (out.glyphs[run.firstGlyph + g].glyph != 0 || IsIgnorable(text[c])) continue;
      // A cluster may hold several characters: blame the ones the font lacks.
      int end = c + 1;
      while (end < run.end && !out.clusterStart[end]) ++end;
      bool blamed = false;
      for (int k = c; k < end; ++k)
        if (!IsIgnorable(text[k]) && !run.font->Covers(text[k])) {
          out.missing[k] = 1;
          blamed = true;
        }
      // The font claims every character yet shaping gave .notdef, so the cluster's first character
      // stands for it.
      if (!blamed) out.missing[c] = 1;
    }
    run.glyphCount = static_cast<int>(out.glyphs.size()) - run.firstGlyph;
  }
}

}  // namespace engine
