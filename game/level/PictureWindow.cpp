/*
 * Each frame the board's local height is turned into a visible range of rows, and the pixel nodes
 * are shown or hidden to match. A cached height and child count skip the pass while nothing has
 * moved.
 */
#include "game/level/PictureWindow.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"

namespace loom {

bool PictureWindow::RowShown(int row, float boardY) const {
  // Row r's centre stands (boardY - r * pitch - bottom) / pitch rows above the frame's base.
  const float k = (boardY - static_cast<float>(row) * rowPitch - bottom) / rowPitch;
  // With the default sizes and boardY = 5, row 0 gives k = 32 and row 31 gives k = 1, both shown,
  // while row 32 gives 0 and is hidden. The half-row margins keep rounding errors from flipping a
  // row at the edge.
  return k > 0.5f && k < static_cast<float>(windowRows) + 0.5f;
}

void PictureWindow::Refresh() {
  if (!Board || !BaseParent) return;
  using engine::Node;
  const float y = Board->transform().localPosition().y;
  Node* base = BaseParent.get();
  const int n = base->childCount();
  // The comparison is with the height last applied, so tiny steps add up until they trigger a
  // pass. Changing windowRows, rowPitch or bottom alone does not.
  if (std::fabs(y - lastBoardY_) < 1e-5f && n == lastCount_) return;
  lastBoardY_ = y;
  lastCount_ = n;
  // Integer division gives the row: with 32 to a row, pixel 70 is in row 2.
  for (int p = 0; p < n; ++p) base->child(p)->SetShown(RowShown(p / rowWidth, y));
}

void PictureWindow::AfterUpdate() { Refresh(); }

}  // namespace loom
