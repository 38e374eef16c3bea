#pragma once
// A picture: a sprite (or plain colour) drawn plain, nine-sliced or as a fill. Fill images show
// a share of the picture — from one edge horizontally or vertically, or swept around the centre
// (radial 360, from an edge's middle, clockwise or not) — timers, progress bars and line
// segments.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Mode { Plain, NineSlice, Fill };
  enum class FillShape { Horizontal, Vertical, Around };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
  // 1 right, 2 top, 3 left.
  enum class FillEdge { Bottom = 0, Right = 1, Top = 2, Left = 3 };

  // What the image draws: a texture region with its size in pixels and its nine-slice border
  // (left, bottom, right, top, in pixels). An empty frame draws the plain colour.
  struct Frame {
    TexturePtr texture;
    Rect uv{0, 0, 1, 1};  // (u, v, width, height) in texture coordinates, v down
    Vec2 pixelSize{0, 0};
    float border[4] = {0, 0, 0, 0};
  };

  const Frame& frame() const { return frame_; }
  void SetFrame(Frame frame);
  // The whole texture, with an optional nine-slice border (left, bottom, right, top, pixels).
  void SetTexture(TexturePtr texture, float left = 0, float bottom = 0, float right = 0, float top = 0);
  // A sprite: its texture region, pixel size and nine-slice border (null: plain colour).
  void SetSprite(std::shared_ptr<const Sprite> sprite);
  // The sprite last set (null for none or a bare texture).
  const Sprite* sprite() const { return sprite_.get(); }
  void ClearSprite();

  Mode mode() const { return mode_; }
  void SetMode(Mode m) { mode_ = m; MarkMeshDirty(); }
  FillShape fillShape() const { return fillShape_; }
  void SetFillShape(FillShape m) { fillShape_ = m; MarkMeshDirty(); }
  int fillStart() const { return fillStart_; }
  void SetFillStart(int origin) { fillStart_ = origin; MarkMeshDirty(); }
  void SetFillStart(FillEdge edge) { SetFillStart(static_cast<int>(edge)); }
  bool sweepClockwise() const { return sweepClockwise_; }
  void SetSweepClockwise(bool on) { sweepClockwise_ = on; MarkMeshDirty(); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);
  bool drawCenter() const { return drawCenter_; }
  void SetDrawCenter(bool on) { drawCenter_ = on; MarkMeshDirty(); }
  bool keepAspect() const { return keepAspect_; }
  void SetKeepAspect(bool on) { keepAspect_ = on; MarkMeshDirty(); }
  // Reference units per sprite pixel for sliced borders (1: a 20 px border is 20 units wide).
  float borderScale() const { return borderScale_; }
  void SetBorderScale(float s) { borderScale_ = s > 0 ? s : 1; MarkMeshDirty(); }

  // Sizes the rect to the frame's pixel size.
  void SizeToFrame();

 protected:
  void BuildMesh(UiMesh& mesh) override;

 private:
  Rect DrawingRect(Rect r) const;
  void PlainMesh(UiMeshPart& part, Rect r) const;
  void NineSliceMesh(UiMeshPart& part, Rect r) const;
  void FillMesh(UiMeshPart& part, Rect r) const;
  void SweepMesh(UiMeshPart& part, Rect r) const;

  Frame frame_;
  std::shared_ptr<const Sprite> sprite_;
  Mode mode_ = Mode::Plain;
  FillShape fillShape_ = FillShape::Around;
  int fillStart_ = 0;
  bool sweepClockwise_ = true;
  float fillAmount_ = 1;
  bool drawCenter_ = true;
  bool keepAspect_ = false;
  float borderScale_ = 1;
};

}  // namespace engine
