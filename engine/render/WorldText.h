#pragma once
// Text standing in the world (a number on a piece): laid out by the text engine in world units and
// drawn from the glyph atlas, one sub-mesh per atlas page, outline beneath the fill. Glyphs
// are rasterised at the size they cover on screen, so they stay crisp at any camera size. The
// text lies in its node's x–y plane, centred on the node by default, or faces the camera.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/text/TextBlock.h"

namespace engine {

class WorldText : public Display {
 public:
  WorldText();

  const std::string& text() const { return block_.Text(); }
  void SetText(std::string_view utf8) { block_.SetText(utf8); }
  // Em size in world units.
  float fontSize() const { return style_.size; }
  void SetFontSize(float size);
  Color color() const { return color_; }
  void SetColor(const Color& c);
  Color outlineColor() const { return outlineColor_; }
  void SetOutlineColor(const Color& c);
  // Outline thickness in world units outside the glyph edge (0: none).
  float outlineWidth() const { return style_.outlineWidth; }
  void SetOutlineWidth(float w);
  void SetWeight(FontWeight w);
  void SetAlignment(TextAlign h, TextVerticalAlign v);
  void SetLanguage(std::string language);
  // Wrap width in world units (0: one line per paragraph).
  void SetWidth(float width);
  SpriteFacing facing() const { return facing_; }
  void SetFacing(SpriteFacing f) { facing_ = f; }

  // The text engine's block, for components that rewrite glyph vertices (curved text).
  TextBlock& block() { return block_; }
  // Bounds of the laid-out text in the node's space.
  TextRect bounds();

  void Collect(RenderQueue& queue) override;

 private:
  void ApplyStyle();

  TextBlock block_;
  TextStyle style_;
  float width_ = 0;
  Color color_ = Color::White();
  Color outlineColor_ = Color::Black();
  SpriteFacing facing_ = SpriteFacing::NodePlane;
};

}  // namespace engine
