#pragma once
// A sprite is a rectangle of a texture with a pivot and a scale: `rect` is in texels from the
// texture's top-left corner (an empty rect means the whole texture); `pivot` is the point the
// node's position stands on, in 0..1 of the rect from its bottom-left; `pixelsPerUnit` texels
// make one world unit. `border` (texels, for nine-slice drawing) keeps corners unscaled.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
 public:
  Sprite(TexturePtr texture, Rect rect = {}, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
         SpriteBorder border = {}, std::string name = {});
  static std::shared_ptr<Sprite> Create(TexturePtr texture, float pixelsPerUnit = 100,
                                        Vec2 pivot = {0.5f, 0.5f}, SpriteBorder border = {},
                                        std::string name = {});

  const TexturePtr& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return ppu_; }
  const SpriteBorder& border() const { return border_; }
  const std::string& name() const { return name_; }

  // The rect's size in world units.
  Vec2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
  // The rect in texture coordinates: (u0, v0) its top-left, then width and height.
  Rect uvBounds() const;

 private:
  TexturePtr texture_;
  Rect rect_;
  Vec2 pivot_;
  float ppu_;
  SpriteBorder border_;
  std::string name_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
