/*
 * Fills in whatever a sprite was not given, then converts its texel rect to texture coordinates.
 * The constructor settles rect, scale and name once, while uvBounds divides by the texture's
 * current size at each call.
 */
#include "engine/render/Sprite.h"

namespace engine {

// A scale of 1e-6 or less becomes 100, because size() divides by it.
Sprite::Sprite(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit, SpriteBorder border,
               std::string name)
    : texture_(std::move(texture)),
      rect_(rect),
      pivot_(pivot),
      ppu_(pixelsPerUnit > 1e-6f ? pixelsPerUnit : 100),
      border_(border),
      name_(std::move(name)) {
  if ((rect_.width <= 0 || rect_.height <= 0) && texture_)
    rect_ = {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  if (name_.empty() && texture_) name_ = texture_->name();
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, float pixelsPerUnit, Vec2 pivot,
                                       SpriteBorder border, std::string name) {
  return std::make_shared<Sprite>(std::move(texture), Rect{}, pivot, pixelsPerUnit, border, std::move(name));
}

Rect Sprite::uvBounds() const {
  // With no usable size to divide by, the whole 0..1 range is returned.
  if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
  float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
  return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
