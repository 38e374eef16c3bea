/*
 * Merges rectangles into bounds and empties a layout for reuse.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace engine {

void TextRect::Add(const TextRect& r, bool& valid) {
  // The first rectangle replaces the zeros; merging 5..9 with them would give 0..9.
  if (!valid) {
    *this = r;
    valid = true;
    return;
  }
  x0 = std::min(x0, r.x0);
  y0 = std::min(y0, r.y0);
  x1 = std::max(x1, r.x1);
  y1 = std::max(y1, r.y1);
}

void TextLayout::Clear() {
  glyphs.clear();
  lines.clear();
  bounds = {};
  inkBounds = {};
  size = 0;
  charCount = 0;
  missing.clear();
}

}  // namespace engine
