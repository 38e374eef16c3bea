/*
 * Fits the woven picture into its frame, hiding the pixel rows outside it and, once asked,
 * shrinking the whole picture until it fits. Refresh does the work after every update: it reads
 * the board's height and whole_, then places the pixels, sizes the frame and shows or hides each
 * pixel through RowShown. ShowWhole starts the change, and its tween takes whole_ from 0 to 1
 * through SetWhole.
 */
#include "game/level/PictureWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenValue.h"

namespace loom {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

// Rounds up, so a part-filled last row counts: 33 pixels at 32 to a row make 2 rows.
int PictureWindow::PictureRows() const {
  const int n = BaseParent ? BaseParent->childCount() : 0;
  return rowWidth > 0 ? (n + rowWidth - 1) / rowWidth : 0;
}

float PictureWindow::WholeScale() const {
  const int rows = PictureRows();
  return rows > windowRows ? static_cast<float>(windowRows) / static_cast<float>(rows) : 1.f;
}

engine::Vec2 PictureWindow::WholeOffset() const {
  if (!Board) return {};
  // The picture's centre (rows from 0 down) onto the window's centre.
  const float boardY = Board->transform().localPosition().y;
  const float windowCentre = bottom + (static_cast<float>(windowRows) + 1) / 2 * rowPitch;
  const float pictureCentre = -(static_cast<float>(PictureRows()) - 1) / 2 * rowPitch;
  // With the default window and 64 rows, the window's centre is 0.15625 and the picture's
  // -9.84375, halved by the scale, so the offset is 5.078125 less the board's y.
  return {0, windowCentre - boardY - WholeScale() * pictureCentre};
}

float PictureWindow::WholeFrameWidth() const {
  return frameSize.x - static_cast<float>(rowWidth) * rowPitch * (1 - WholeScale());
}

bool PictureWindow::RowShown(int row, float boardY) const {
  // Row r's centre stands (boardY + offset - scale * r * pitch - bottom) / pitch rows above the
  // frame's base; the offset and scale are those of the draw back to the whole picture.
  const float s = Lerp(1, WholeScale(), whole_);
  const float offset = Lerp(0, WholeOffset().y, whole_);
  const float k = (boardY + offset - s * static_cast<float>(row) * rowPitch - bottom) / rowPitch;
  // The window's bottom row has k = 1 and its top row k = windowRows; a row counts as inside while
  // its centre is less than half a row beyond these.
  return k > 0.5f && k < static_cast<float>(windowRows) + 0.5f;
}

void PictureWindow::Refresh() {
  if (!Board || !BaseParent) return;
  using engine::Node;
  const float y = Board->transform().localPosition().y;
  Node* base = BaseParent.get();
  const int n = base->childCount();
  // Invalidate sets lastCount_ to -1, which no child count equals, so it gets past this test.
  if (std::fabs(y - lastBoardY_) < 1e-5f && n == lastCount_ && whole_ == lastWhole_) return;
  lastBoardY_ = y;
  lastCount_ = n;
  lastWhole_ = whole_;
  if (wholeRequested_) {
    const float s = Lerp(1, WholeScale(), whole_);
    base->transform().SetLocalScale(engine::Vec3{s, s, s});
    base->transform().SetLocalPosition({0, Lerp(0, WholeOffset().y, whole_), 0});
  }
  if (frame && frameSize.x > 0)
    frame->SetSize({Lerp(frameSize.x, WholeFrameWidth(), whole_), frameSize.y});
  for (int p = 0; p < n; ++p) base->child(p)->SetShown(RowShown(p / rowWidth, y));
}

void PictureWindow::SetWhole(float t) {
  whole_ = std::clamp(t, 0.f, 1.f);
  Refresh();
}

void PictureWindow::ShowWhole(float seconds) {
  if (wholeRequested_) return;
  // Set before SetWhole, since Refresh moves and scales the pixels only once this flag is up; it
  // also makes later calls do nothing.
  wholeRequested_ = true;
  if (const engine::Camera* cam = engine::Camera::primary()) wholeOnScreen_ = WholeScreenRect(*cam);
  if (seconds <= 0) {
    SetWhole(1);
    return;
  }
  engine::Ref<PictureWindow> self(this);
  engine::TweenBetween(this, 0.f, 1.f, seconds, [self](float t) {
    if (self) self->SetWhole(t);
  }).Eased(engine::Ease::InOutCubic);
}

// Measures from the holder and the window's centre, not from the board, so the result is already
// right before the draw back starts.
engine::Rect PictureWindow::WholeScreenRect(const engine::Camera& camera) const {
  const float s = WholeScale();
  const float halfW = static_cast<float>(rowWidth) * rowPitch * s / 2;
  const float halfH = static_cast<float>(PictureRows()) * rowPitch * s / 2;
  const float cy = bottom + (static_cast<float>(windowRows) + 1) / 2 * rowPitch;
  const engine::Transform& holder = node()->transform();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (float dx : {-halfW, halfW})
    for (float dy : {-halfH, halfH}) {
      const engine::Vec3 p = camera.ToScreen(holder.PointToWorld({dx, cy + dy, 0}));
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

void PictureWindow::AfterUpdate() { Refresh(); }

}  // namespace loom
