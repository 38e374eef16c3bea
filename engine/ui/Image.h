#pragma once
// A picture: a sprite (or plain colour) drawn simple, nine-sliced or filled. Filled images show
// a share of the picture — from one edge horizontally or vertically, or swept around the centre
// (radial 360, from an edge's middle, clockwise or not) — the timers, progress bars and line
// segments of the game.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
  // 1 right, 2 top, 3 left.
  enum class Origin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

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

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; SetVerticesDirty(); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; SetVerticesDirty(); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; SetVerticesDirty(); }
  void SetFillOrigin(Origin origin) { SetFillOrigin(static_cast<int>(origin)); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool on) { fillClockwise_ = on; SetVerticesDirty(); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool on) { fillCenter_ = on; SetVerticesDirty(); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; SetVerticesDirty(); }
  // Reference units per sprite pixel for sliced borders (1: a 20 px border is 20 units wide).
  float borderScale() const { return borderScale_; }
  void SetBorderScale(float s) { borderScale_ = s > 0 ? s : 1; SetVerticesDirty(); }

  // Sizes the rect to the frame's pixel size.
  void SetNativeSize();

 protected:
  void PopulateMesh(UiMesh& mesh) override;

 private:
  Rect DrawingRect(Rect r) const;
  void Simple(UiMeshPart& part, Rect r) const;
  void Sliced(UiMeshPart& part, Rect r) const;
  void Filled(UiMeshPart& part, Rect r) const;
  void Radial(UiMeshPart& part, Rect r) const;

  Frame frame_;
  std::shared_ptr<const Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float borderScale_ = 1;
};

}  // namespace engine
