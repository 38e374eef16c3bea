#pragma once
// Sprites drawn in code for UI chrome (panels, pills, badges, rings, glows), made once per look
// and cached. Rounded rectangles carry a nine-slice border, so one small texture draws a panel
// of any size with crisp round corners: use them with Image::Mode::NineSlice.
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"

namespace engine {

class UiShapes {
 public:
  // Corners of `radius` pixels (= reference units at border scale 1).
  static SpritePtr RoundedRect(float radius, const ShapeStyle& style = {});
  static SpritePtr Circle(int diameter, const ShapeStyle& style = {});
  static SpritePtr Ring(int diameter, float thickness, const ShapeStyle& style = {});
  // A soft round light.
  static SpritePtr Glow(Color color = Color::White(), float hardness = 0.2f);
  // The soft shadow under a rounded panel (nine-sliced like RoundedRect, blur included).
  static SpritePtr SoftShadow(float radius, float blur, Color color = {0, 0, 0, 0.45f});
  // Forgets the cache.
  static void Clear();
};

}  // namespace engine
