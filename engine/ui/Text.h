#pragma once
// A UI text on the engine's text engine: string, size (reference units), weight, colour,
// alignment, wrapping, line spacing, best fit and language, laid out in its rect. An Outline on
// the node strokes the glyphs themselves (a real outline, not offset copies); a Shadow draws an
// offset copy beneath. Glyphs rasterise at the canvas's scale, so text stays crisp on any
// screen.
//
// Components that bend or move glyphs read glyphMesh() (per glyph: its sub-mesh and first of
// four vertices, outline quad included), rewrite positions and call CommitGlyphEdits;
// Relayout first regenerates the flat layout so edits never accumulate.
// SetOnRebuilt runs a rewrite after every regeneration the component did not ask for.
#include <functional>
#include <string>
#include <string_view>

#include "engine/text/TextBlock.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return block_.Text(); }
  void SetText(std::string_view utf8);
  float fontSize() const { return style_.size; }
  void SetFontSize(float size);
  FontWeight fontWeight() const { return style_.weight; }
  void SetFontWeight(FontWeight w);
  TextAlign alignment() const { return style_.align; }
  TextVerticalAlign verticalAlignment() const { return style_.verticalAlign; }
  void SetAlignment(TextAlign h, TextVerticalAlign v = TextVerticalAlign::Middle);
  bool wrap() const { return style_.wrap; }
  void SetWrap(bool on);
  float lineSpacing() const { return style_.lineSpacing; }
  void SetLineSpacing(float s);
  // Shrinks the size (never grows it), down to minSize, until the text fits the rect.
  bool shrinkToFit() const { return style_.shrinkToFit; }
  void SetShrinkToFit(bool on, float minSize = 8);
  float minSize() const { return style_.minSize; }
  // Words stay whole (TextStyle::keepWords): a word too long for the rect shrinks the text
  // instead of breaking in two.
  bool keepWords() const { return style_.keepWords; }
  void SetKeepWords(bool on);
  // A ceiling on the size, below fontSize (0: none): a SharedTextSize lowers its texts to the
  // size the longest of them fits at.
  float sizeCap() const { return sizeCap_; }
  void SetSizeCap(float cap);
  // The size the text is laid out at in its rect, with the ceiling lifted.
  float FittedSize();
  // The character every UI text draws for the digit 0 (TextStyle::digitZero), so a language
  // with its own numerals shows them everywhere. '0' by default.
  static char32_t digitZero() { return digitZero_; }
  static void SetDigitZero(char32_t zero);
  const std::string& language() const { return style_.language; }
  void SetLanguage(std::string language);
  void SetDirection(TextDirection d);
  // The style as the text engine gets it (outline and raster scale filled in).
  TextStyle EffectiveStyle() const;

  // The glyph geometry in local space (laid out if stale).
  TextMesh& glyphMesh();
  const TextLayout& layout();
  void Relayout();
  void CommitGlyphEdits();
  void SetOnRebuilt(std::function<void(TextMesh&)> callback);

  // Size the text needs without wrapping (width) and at the rect's width (height).
  Vec2 PreferredSize();

  bool DrawsOwnOutline() const override { return true; }

 protected:
  void BuildMesh(UiMesh& mesh) override;
  bool GeometryStale() const override;

 private:
  void Sync() const;

  TextStyle style_;
  float sizeCap_ = 0;
  static inline char32_t digitZero_ = U'0';
  mutable TextBlock block_;
  mutable std::uint64_t seenVersion_ = ~0ull;
};

}  // namespace engine
