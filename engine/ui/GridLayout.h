#pragma once
// Lays the active children of its node out in a grid of equal cells: cell size, spacing,
// padding (the bottom inset lifts the first row of a grid that starts at the bottom), the
// corner the first child takes, the axis it fills first, how the block of cells sits in the
// padded rect, and a fixed column or row count. Children are placed in child order (inactive
// ones are skipped), anchored at the rect's top-left. With `fit` the node's own rect takes the
// grid's preferred size along that axis, so a scroll view's content grows with its cells.
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class GridLayout : public UiLayout {
 public:
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Padding&) const = default;
  };
  enum class Corner { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };
  enum class FillAxis { Horizontal, Vertical };
  enum class Alignment {
    TopLeft, TopCenter, TopRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    BottomLeft, BottomCenter, BottomRight
  };
  enum class Limit { Free, Columns, Rows };
  enum class Fit { None, Width, Height, Both };

  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 v) { cellSize_ = v; SetDirty(); }
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 v) { spacing_ = v; SetDirty(); }
  const Padding& padding() const { return padding_; }
  void SetPadding(Padding p) { padding_ = p; SetDirty(); }
  void SetPaddingBottom(float v) { padding_.bottom = v; SetDirty(); }
  void SetPaddingTop(float v) { padding_.top = v; SetDirty(); }
  Corner firstCorner() const { return corner_; }
  void SetFirstCorner(Corner c) { corner_ = c; SetDirty(); }
  FillAxis fillAxis() const { return axis_; }
  void SetFillAxis(FillAxis a) { axis_ = a; SetDirty(); }
  Alignment blockAlignment() const { return alignment_; }
  void SetBlockAlignment(Alignment a) { alignment_ = a; SetDirty(); }
  Limit limit() const { return limit_; }
  int limitCount() const { return limitCount_; }
  void SetLimit(Limit c, int count = 1);
  Fit fit() const { return fit_; }
  void SetFit(Fit f) { fit_ = f; SetDirty(); }

  // The size the grid needs for its active children (padding included).
  Vec2 PreferredSize() const;
  // Places the children now (normally done before drawing).
  void Rebuild() { RebuildLayout(); }

 protected:
  void RebuildLayout() override;

 private:
  int ActiveChildCount() const;

  Vec2 cellSize_{100, 100};
  Vec2 spacing_{0, 0};
  Padding padding_;
  Corner corner_ = Corner::TopLeft;
  FillAxis axis_ = FillAxis::Horizontal;
  Alignment alignment_ = Alignment::TopLeft;
  Limit limit_ = Limit::Free;
  int limitCount_ = 1;
  Fit fit_ = Fit::None;
};

}  // namespace engine
