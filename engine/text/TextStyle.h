#pragma once
// What a text looks like and where it goes: the inputs of a layout. Plain values, comparable,
// so a text component can tell cheaply whether it must lay out again.
#include <string>

namespace engine {

enum class FontWeight { Regular, Bold, Black };
enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };
// Auto takes the paragraph direction from its first strong character (Arabic → right to left).
enum class TextDirection { Auto, LeftToRight, RightToLeft };

struct TextColor {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const TextColor&) const = default;
};

struct TextStyle {
  float size = 32;  // em size in layout units
  FontWeight weight = FontWeight::Regular;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  float lineSpacing = 1;  // multiple of the primary font's line height
  bool wrap = true;       // wrap to the box width (when it is > 0)
  float outlineWidth = 0; // layout units outside the glyph edge; 0 = no outline
  // Shrink (never grow) the size, down to minSize, until the text fits the box.
  bool shrinkToFit = false;
  float minSize = 8;
  // Words stay whole: a word longer than the box's width is not broken between its clusters;
  // with shrinkToFit the size shrinks until the longest word fits, without it the line runs
  // past the box. Lines still break between words (and wherever a script allows, as in CJK).
  bool keepWords = false;
  // The character drawn for the digit 0; 1 to 9 follow it (U+0660: Arabic-Indic digits). The
  // text itself keeps ASCII digits.
  char32_t digitZero = U'0';
  // Raster pixels per layout unit: a canvas drawn at 2× sets 2 so glyphs stay crisp while the
  // layout keeps its units. Keep it steady while animating; scale vertices instead.
  float rasterScale = 1;
  bool snapToPixels = true;  // glyph origins on whole raster pixels
  TextDirection direction = TextDirection::Auto;
  // BCP 47 tag ("ja", "zh-Hant", "ko", "ar"...): picks the Han glyph forms and is passed to
  // shaping. Empty: Simplified Chinese forms, no language-specific shaping.
  std::string language;

  bool operator==(const TextStyle&) const = default;
};

// The box a text is laid out in, in layout space (y up; (x, y) is the bottom-left corner).
// A zero width disables wrapping and aligns around x (left: starts at x, centre: centred on x);
// a zero height aligns around y (top: the first line's top is at y).
struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const TextBox&) const = default;
};

}  // namespace engine
