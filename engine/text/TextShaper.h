#pragma once
// Shapes one paragraph: FriBidi embedding levels, itemisation into runs of one level, one script
// and one font of the chain (per code point, so a missing glyph falls back character by
// character), and HarfBuzz shaping of each run in font units, scaled to the em (size-free: one
// shaping serves every size, which keeps best-fit cheap).
#include <cstdint>
#include <vector>

#include "engine/text/FontChain.h"
#include "engine/text/TextStyle.h"

struct hb_buffer_t;

namespace engine {

struct ShapedGlyph {
  uint32_t glyph = 0;
  int cluster = 0;  // code point index in the paragraph
  float advance = 0, offsetX = 0, offsetY = 0;  // em units, y up
};

struct ShapedRun {
  int start = 0, end = 0;  // code point range in the paragraph (logical order)
  int level = 0;           // bidi embedding level: odd runs go right to left
  Font* font = nullptr;
  int firstGlyph = 0, glyphCount = 0;  // into ShapedParagraph::glyphs, in visual order
};

struct ShapedParagraph {
  std::vector<ShapedRun> runs;        // logical order
  std::vector<ShapedGlyph> glyphs;
  std::vector<float> charAdvance;     // per code point: advance of the cluster it starts (em)
  std::vector<uint8_t> clusterStart;  // per code point: a glyph cluster starts here
  std::vector<uint8_t> missing;       // per code point: drawn with .notdef
  bool rightToLeft = false;           // paragraph direction
};

class TextShaper {
 public:
  explicit TextShaper(FontChain& chain);
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  // text must hold no paragraph break. Any font not found leaves the runs' font null and marks
  // every code point missing.
  void Shape(const uint32_t* text, int n, const TextStyle& style, ShapedParagraph& out);

  FontChain& Chain() { return chain_; }
  // Characters that never need a glyph of their own (zero-width and bidi controls, variation
  // selectors...): they ride in the neighbouring run and are never reported missing.
  static bool IsIgnorable(uint32_t cp);

 private:
  FontChain& chain_;
  hb_buffer_t* buffer_;
  std::vector<uint32_t> shapeText_;
  std::vector<int8_t> levels_;
  std::vector<uint32_t> scripts_;
  std::vector<Font*> fonts_;
  std::vector<int> nextStrong_;
};

}  // namespace engine
