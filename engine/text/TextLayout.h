#pragma once
// The result of laying out a text: every shaped glyph with its quad, in visual order (lines top
// to bottom, glyphs left to right), plus per-line metrics and bounds. Layout space is y up.
#include <cstdint>
#include <vector>

namespace engine {

class Font;

struct TextRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  // Grows to cover r; the first call on an empty rect (`valid` false) takes r as it is.
  void Add(const TextRect& r, bool& valid);
};

// A quad in layout space with its atlas rectangle. (u0, v0) is the atlas texel corner drawn at
// the quad's top-left (x0, y1); (u1, v1) goes with the bottom-right (x1, y0). page −1: nothing
// to draw (a space, or no outline).
struct TextQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int page = -1;
};

struct TextGlyph {
  Font* font = nullptr;
  uint32_t glyph = 0;     // glyph id in font (0 is .notdef)
  int cluster = 0;        // index of the first code point of its source cluster in the text
  int line = 0;
  bool visible = false;   // has ink; spaces and zero-width marks do not
  bool missing = false;   // drawn as .notdef: no font of the chain has this character
  float x = 0;            // pen position of the glyph origin (layout space)
  float baseline = 0;     // y of its line's baseline
  float advance = 0;
  TextQuad quad;          // the ink quad; for an invisible glyph its advance box (page −1)
  TextQuad outline;       // the outline quad drawn beneath; page −1 without an outline
};

struct TextLine {
  int firstGlyph = 0, glyphCount = 0;  // into TextLayout::glyphs
  int firstChar = 0, endChar = 0;      // code point range in the text, trailing spaces excluded
  float x = 0, width = 0;              // left edge and advance width after alignment
  float baseline = 0;
  float ascent = 0, descent = 0;       // above and below the baseline (both ≥ 0)
  bool rightToLeft = false;            // its paragraph runs right to left
};

struct TextLayout {
  std::vector<TextGlyph> glyphs;
  std::vector<TextLine> lines;
  TextRect bounds;     // the lines' advance boxes (ascent to descent), whitespace included
  TextRect inkBounds;  // the visible quads only (outline included)
  float size = 0;      // the em size used (smaller than asked after a best-fit shrink)
  int charCount = 0;   // code points in the text
  std::vector<char32_t> missing;  // code points drawn as .notdef, each once
  void Clear();
};

}  // namespace engine
