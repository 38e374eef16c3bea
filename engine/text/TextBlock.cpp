/*
 * Caches the layout and mesh of one text. Setters ignore equal values; text, style and box mark
 * the block dirty, and reading through Layout or Mesh rebuilds it when needed. A changed atlas
 * generation also forces a rebuild, since the mesh would refer to lost texels.
 */
#include "engine/text/TextBlock.h"

namespace engine {

TextBlock::TextBlock(TextLayouter* layouter) : layouter_(layouter ? layouter : &TextLayouter::Shared()) {}

void TextBlock::SetText(std::string_view utf8) {
  if (utf8 == text_) return;
  text_.assign(utf8);
  dirty_ = true;
}

void TextBlock::SetStyle(const TextStyle& style) {
  if (style == style_) return;
  style_ = style;
  dirty_ = true;
}

void TextBlock::SetBox(const TextBox& box) {
  if (box == box_) return;
  box_ = box;
  dirty_ = true;
}

void TextBlock::SetColor(TextColor color) {
  if (color == color_) return;
  color_ = color;
  // While dirty, the vertices are left alone, because the coming Rebuild applies both colours.
  if (!dirty_) mesh_.SetColors(color_, outlineColor_);
}

void TextBlock::SetOutlineColor(TextColor color) {
  if (color == outlineColor_) return;
  outlineColor_ = color;
  if (!dirty_) mesh_.SetColors(color_, outlineColor_);
}

bool TextBlock::Update() {
  GlyphAtlas* atlas = layouter_->Atlas();
  if (!dirty_ && (!atlas || atlas->Generation() == atlasGeneration_)) return false;
  Rebuild();
  return true;
}

void TextBlock::Regenerate() { Rebuild(); }

void TextBlock::Rebuild() {
  layouter_->Layout(text_, style_, box_, layout_);
  GlyphAtlas* atlas = layouter_->Atlas();
  atlasGeneration_ = atlas ? atlas->Generation() : 0;
  mesh_.Build(layout_, color_, outlineColor_);
  // Cleared before the callback runs, so a callback that reads Mesh or Layout does not start
  // another rebuild.
  dirty_ = false;
  ++rebuilds_;
  if (onRebuilt_) onRebuilt_(mesh_);
}

const TextLayout& TextBlock::Layout() {
  Update();
  return layout_;
}

TextMesh& TextBlock::Mesh() {
  Update();
  return mesh_;
}

}  // namespace engine
