#pragma once
// One piece of text with its style, box and colours, keeping its layout and mesh up to date
// lazily: changing the text, style or box lays it out again on the next read; changing a colour
// only recolours the vertices. UI and world text components hold one each.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/text/TextLayout.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/TextMesh.h"
#include "engine/text/TextStyle.h"

namespace engine {

class TextBlock {
 public:
  explicit TextBlock(TextLayouter* layouter = nullptr);  // null: TextLayouter::Shared()

  void SetText(std::string_view utf8);
  const std::string& Text() const { return text_; }
  void SetStyle(const TextStyle& style);
  const TextStyle& Style() const { return style_; }
  void SetBox(const TextBox& box);
  const TextBox& Box() const { return box_; }
  void SetColor(TextColor color);
  TextColor Color() const { return color_; }
  void SetOutlineColor(TextColor color);
  TextColor OutlineColor() const { return outlineColor_; }

  // Lays out and rebuilds the mesh if the text, style or box changed, or the atlas was
  // cleared since. True when it rebuilt.
  bool Update();
  // Rebuilds the flat mesh from a fresh layout whether or not anything changed, discarding
  // vertex edits: rewriting components start from here so their edits never accumulate.
  void Regenerate();

  const TextLayout& Layout();  // up to date
  TextMesh& Mesh();            // up to date; rewrite vertices, then call CommitGlyphEdits
  void CommitGlyphEdits() { mesh_.MarkChanged(); }

  // Runs after every rebuild of the mesh, so a vertex rewrite survives relayouts it did not ask
  // for (a new text, an atlas reset).
  void SetOnRebuilt(std::function<void(TextMesh&)> callback) { onRebuilt_ = std::move(callback); }
  int RebuildCount() const { return rebuilds_; }

 private:
  void Rebuild();

  TextLayouter* layouter_;
  std::string text_;
  TextStyle style_;
  TextBox box_;
  TextColor color_;
  TextColor outlineColor_{0, 0, 0, 1};
  bool dirty_ = true;
  uint64_t atlasGeneration_ = 0;
  TextLayout layout_;
  TextMesh mesh_;
  std::function<void(TextMesh&)> onRebuilt_;
  int rebuilds_ = 0;
};

}  // namespace engine
