#pragma once
// The picture's frame shows `windowRows` rows: the current band at the bottom and the rows
// woven before it above, as far as they fit. Rows outside (earlier ones that moved up out of
// the frame, later bands still to come) are hidden, so the picture never draws over the deck
// or the board. Sits on the picture holder; reads the moving board's place every frame.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace loom {

class PictureWindow : public engine::Component {
 public:
  engine::Ref<engine::Node> Board;       // the moving picture board (child of the holder)
  engine::Ref<engine::Node> BaseParent;  // the pixels, 32 to a row from the top
  int windowRows = 32;
  int rowWidth = 32;
  float rowPitch = 0.3125f;
  float bottom = -5;  // holder-local y of the frame's lower edge, less half a row

  // Whether picture row `row` shows with the board at local y `boardY`.
  bool RowShown(int row, float boardY) const;
  void Refresh();

 protected:
  void AfterUpdate() override;

 private:
  float lastBoardY_ = 1e9f;
  int lastCount_ = -1;
};

}  // namespace loom
