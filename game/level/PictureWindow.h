#pragma once
// The picture's frame shows `windowRows` rows: the current band at the bottom and the rows
// woven before it above, as far as they fit. Rows outside (earlier ones that moved up out of
// the frame, later bands still to come) are hidden, so the picture never draws over the deck
// or the board. Sits on the picture holder; reads the moving board's place every frame.
//
// Once the level is won, ShowWhole() draws back from the last band to the whole picture: the
// pixels shrink (staying square) and move until every row fits the frame, centred, and the
// frame closes in at the sides to the picture's width. Rows come into view at the frame's
// edges as they enter it.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteDisplay.h"

namespace engine {
class Camera;
}

namespace loom {

class PictureWindow : public engine::Component {
 public:
  engine::Ref<engine::Node> Board;       // the moving picture board (child of the holder)
  engine::Ref<engine::Node> BaseParent;  // the pixels, 32 to a row from the top
  engine::Ref<engine::SpriteDisplay> frame;  // the frame around the window (optional)
  engine::Vec2 frameSize;                    // the frame's laid-out size, holder units
  int windowRows = 32;
  int rowWidth = 32;
  float rowPitch = 0.3125f;
  float bottom = -5;  // holder-local y of the frame's lower edge, less half a row

  static constexpr float kWholeSeconds = 0.7f;

  // Whether picture row `row` shows with the board at local y `boardY`.
  bool RowShown(int row, float boardY) const;
  void Refresh();
  // The frame was laid out again: apply it on the next refresh whatever else changed.
  void Invalidate() { lastCount_ = -1; }

  // Draws back to the whole picture over `seconds` (game time; 0: at once).
  void ShowWhole(float seconds = kWholeSeconds);
  bool showingWhole() const { return wholeRequested_; }
  // 0 while the band shows, 1 once the whole picture fits the frame.
  float wholeProgress() const { return whole_; }
  // Picture rows (all bands).
  int PictureRows() const;
  // The pixels' scale and holder-local offset (of BaseParent within Board) with the whole
  // picture fitted, and the frame's width then.
  float WholeScale() const;
  engine::Vec2 WholeOffset() const;
  float WholeFrameWidth() const;
  // The screen rectangle (drawable pixels, origin bottom-left) the whole picture fills once it
  // fits the frame, under `camera`. The pixels' own rounding (each overlaps its neighbours a
  // hair) is left out: the rectangle is the grid's.
  engine::Rect WholeScreenRect(const engine::Camera& camera) const;
  // WholeScreenRect under the main camera as it stood when ShowWhole was called (the win
  // panel changes the camera later); nothing before.
  std::optional<engine::Rect> wholeOnScreen() const { return wholeOnScreen_; }

 protected:
  void AfterUpdate() override;

 private:
  void SetWhole(float t);

  float lastBoardY_ = 1e9f;
  int lastCount_ = -1;
  float lastWhole_ = -1;
  float whole_ = 0;
  bool wholeRequested_ = false;
  std::optional<engine::Rect> wholeOnScreen_;
};

}  // namespace loom
