/*
 * Computes a grid's preferred size and places the shown box children into equal cells. A rebuild
 * first fits the node's own rect if asked, then derives the cell counts from that rect or the
 * limit, aligns the block of cells, and positions each child by its index. The fit has to come
 * first because the later steps measure the resulting rect.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/BoxTransform.h"

namespace engine {

namespace {
// Rounds up, so 7 children in columns of 3 need 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

void GridLayout::SetLimit(Limit c, int count) {
  limit_ = c;
  limitCount_ = std::max(1, count);
  SetDirty();
}

int GridLayout::ActiveChildCount() const {
  int n = 0;
  for (int i = 0; i < node()->childCount(); ++i)
    if (node()->child(i)->shown() && node()->child(i)->transformAs<BoxTransform>()) ++n;
  return n;
}

Vec2 GridLayout::PreferredSize() const {
  int count = ActiveChildCount();
  int cols = 1, rows = 1;
  switch (limit_) {
    case Limit::Columns:
      cols = limitCount_;
      rows = CeilDiv(count, limitCount_);
      break;
    case Limit::Rows:
      rows = limitCount_;
      cols = CeilDiv(count, limitCount_);
      break;
    case Limit::Free: {
      // With no limit the preferred width aims at a roughly square block: 7 children give 3
      // columns. The row count instead follows from how many cells fit the width, which is the
      // current rect's unless the width is being fitted too.
      cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
      float width = boxTransform() ? boxTransform()->rect().width : 0;
      if (fit_ == Fit::Width || fit_ == Fit::Both)
        width = padding_.left + padding_.right + (cellSize_.x + spacing_.x) * cols - spacing_.x;
      int perRow = 1;
      if (cellSize_.x + spacing_.x > 0)
        perRow = std::max(1, static_cast<int>(std::floor(
                                 (width - padding_.left - padding_.right + spacing_.x + 0.001f) /
                                 (cellSize_.x + spacing_.x))));
      rows = CeilDiv(count, perRow);
      break;
    }
  }
  cols = std::max(cols, 0);
  rows = std::max(rows, 0);
  Vec2 size{padding_.left + padding_.right, padding_.top + padding_.bottom};
  if (cols > 0) size.x += (cellSize_.x + spacing_.x) * cols - spacing_.x;
  if (rows > 0) size.y += (cellSize_.y + spacing_.y) * rows - spacing_.y;
  return size;
}

void GridLayout::RebuildLayout() {
  BoxTransform* self = boxTransform();
  if (!self) return;
  if (fit_ != Fit::None) {
    Vec2 pref = PreferredSize();
    if (fit_ == Fit::Width || fit_ == Fit::Both)
      self->SetSizeAlong(BoxTransform::Axis::Horizontal, pref.x);
    // Asked again after the width was set, because in Free mode the number of rows depends on the
    // rect's width.
    if (fit_ == Fit::Height || fit_ == Fit::Both)
      self->SetSizeAlong(BoxTransform::Axis::Vertical, PreferredSize().y);
  }

  std::vector<BoxTransform*> cells;
  for (int i = 0; i < node()->childCount(); ++i) {
    Node* c = node()->child(i);
    if (!c->shown()) continue;
    if (auto* rt = c->transformAs<BoxTransform>()) cells.push_back(rt);
  }
  int count = static_cast<int>(cells.size());
  // Beyond this point count is at least 1, which std::clamp below relies on: its upper bound must
  // not fall under 1. The fit above has already run, so an empty grid still resizes.
  if (count == 0) return;

  Rect r = self->rect();
  float padH = padding_.left + padding_.right, padV = padding_.top + padding_.bottom;
  int cellsX = 1, cellsY = 1;
  if (limit_ == Limit::Columns) {
    cellsX = limitCount_;
    if (count > cellsX) cellsY = CeilDiv(count, cellsX);
  } else if (limit_ == Limit::Rows) {
    cellsY = limitCount_;
    if (count > cellsY) cellsX = CeilDiv(count, cellsY);
  } else {
    // Adding one spacing accounts for n cells having only n − 1 gaps: a width of 320 with cells of
    // 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from dropping a cell
    // that fits exactly.
    cellsX = cellSize_.x + spacing_.x <= 0
                 ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((r.width - padH + spacing_.x + 0.001f) /
                                                           (cellSize_.x + spacing_.x))));
    cellsY = cellSize_.y + spacing_.y <= 0
                 ? INT_MAX
                 : std::max(1, static_cast<int>(std::floor((r.height - padV + spacing_.y + 0.001f) /
                                                           (cellSize_.y + spacing_.y))));
  }

  // Relies on the numbering of Corner: the low bit means right and the high bit means bottom, so
  // BottomLeft (2) gives 0 and 1.
  int cornerX = static_cast<int>(corner_) % 2;
  int cornerY = static_cast<int>(corner_) / 2;
  int perMain, actualX, actualY;
  // perMain is how many cells go along the fill axis before wrapping. The actual counts trim the
  // block to what the children occupy, so 2 children in a 5-column grid are aligned as a block 2
  // wide.
  if (axis_ == FillAxis::Horizontal) {
    perMain = cellsX;
    actualX = std::clamp(cellsX, 1, count);
    actualY = std::clamp(cellsY, 1, CeilDiv(count, perMain));
  } else {
    perMain = cellsY;
    actualY = std::clamp(cellsY, 1, count);
    actualX = std::clamp(cellsX, 1, CeilDiv(count, perMain));
  }

  Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                actualY * cellSize_.y + (actualY - 1) * spacing_.y};
  // Relies on Alignment being listed row by row in threes: MiddleRight (5) gives 1 across and 0.5
  // down, the shares of the free space put before the block.
  int align = static_cast<int>(alignment_);
  float alignX = (align % 3) * 0.5f, alignY = (align / 3) * 0.5f;
  // Offsets from the rect's top-left corner, x rightwards and y downwards.
  float startX = padding_.left + (r.width - required.x - padH) * alignX;
  float startY = padding_.top + (r.height - required.y - padV) * alignY;

  for (int i = 0; i < count; ++i) {
    int px, py;
    if (axis_ == FillAxis::Horizontal) {
      px = i % perMain;
      py = i / perMain;
    } else {
      px = i / perMain;
      py = i % perMain;
    }
    // Mirrors the index within the block, so with 3 columns and a right-hand corner the first
    // child takes column 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    float x = startX + (cellSize_.x + spacing_.x) * px;
    float y = startY + (cellSize_.y + spacing_.y) * py;
    BoxTransform* c = cells[i];
    Vec2 pv = c->pivot();
    // Coinciding anchors make the size delta the full size, and the position is measured from
    // them, so they are set first. Because y points up while the offsets run down, a 100 × 100
    // cell at x 0, y 110 with a centred pivot lands at (50, −160).
    c->SetAnchors({0, 1}, {0, 1});
    c->SetSizeOffset(cellSize_);
    c->SetAnchoredPosition({x + cellSize_.x * pv.x, -y - cellSize_.y * (1 - pv.y)});
  }
}

}  // namespace engine
