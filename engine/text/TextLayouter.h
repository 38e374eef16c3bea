#pragma once
// Text → TextLayout: splits paragraphs at line feeds, shapes each (TextShaper), wraps to the
// box, orders right-to-left runs visually, aligns, optionally shrinks to fit, and looks every
// glyph up in the atlas (rasterising it on first use). Main thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/text/FontChain.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"
#include "engine/text/TextStyle.h"

namespace engine {

class TextLayouter {
 public:
  // Lays out with the shared chain and atlas.
  static TextLayouter& Shared();

  explicit TextLayouter(FontChain& chain = FontChain::Shared(), GlyphAtlas* atlas = &GlyphAtlas::Shared());

  // out is reused (its buffers keep their capacity), so a text laid out every frame allocates
  // nothing once warm.
  void Layout(std::string_view utf8, const TextStyle& style, const TextBox& box, TextLayout& out);
  TextLayout Layout(std::string_view utf8, const TextStyle& style, const TextBox& box = {});
  // Lines, glyph positions and bounds without touching the atlas: quads are advance boxes and
  // visible means "not a space".
  void Measure(std::string_view utf8, const TextStyle& style, const TextBox& box, TextLayout& out);
  TextLayout Measure(std::string_view utf8, const TextStyle& style, const TextBox& box = {});

  FontChain& Chain() { return shaper_.Chain(); }
  GlyphAtlas* Atlas() { return atlas_; }

 private:
  struct Paragraph {
    int start = 0, end = 0;  // code points of text_
    ShapedParagraph shaped;
    std::vector<uint8_t> breaks;
  };
  struct Span {
    int para, start, end, contentEnd;  // paragraph-relative; contentEnd drops trailing spaces
    float width;                       // em
  };
  struct Piece {
    int run, lo, hi, level;
  };

  void Run(std::string_view utf8, const TextStyle& style, const TextBox& box, TextLayout& out, bool raster);
  // Fills spans_; the widest line in layout units. With keepWords a word longer than the line
  // runs on whole (the line is then wider than maxWidth) instead of breaking between clusters.
  float Wrap(float size, float maxWidth, bool keepWords);

  TextShaper shaper_;
  GlyphAtlas* atlas_;
  std::vector<uint32_t> text_;
  std::vector<Paragraph> paragraphs_;
  int paragraphCount_ = 0;
  std::vector<Span> spans_;
  std::vector<Piece> pieces_;
};

}  // namespace engine
