#pragma once
// Draws a sprite in the world: a quad in its node's x–y plane (a floor tile's node is turned to
// lie flat), or facing the camera. Nine-slice scaling draws the sprite nine-sliced at `size` (world
// units), keeping its border unscaled.
#include "engine/core/Math.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteFacing { NodePlane, Camera };
enum class SpriteScaling { Stretch, NineSlice };

class SpriteDisplay : public Display {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void SetFlip(bool x, bool y) { flipX_ = x; flipY_ = y; }
  SpriteFacing facing() const { return facing_; }
  void SetFacing(SpriteFacing f) { facing_ = f; }
  SpriteScaling scaling() const { return scaling_; }
  void SetScaling(SpriteScaling m) { scaling_ = m; }
  // The drawn size in world units for sliced mode (the sprite's own size when not set).
  Vec2 size() const;
  void SetSize(Vec2 s) { size_ = s; hasSize_ = true; }
  BlendMode blend() const { return blend_; }
  void SetBlend(BlendMode b) { blend_ = b; }

  void Collect(RenderQueue& queue) override;

 private:
  SpritePtr sprite_;
  Color color_ = Color::White();
  bool flipX_ = false, flipY_ = false;
  SpriteFacing facing_ = SpriteFacing::NodePlane;
  SpriteScaling scaling_ = SpriteScaling::Stretch;
  Vec2 size_;
  bool hasSize_ = false;
  BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
