/*
 * Builds shape sprites on demand and shares them through one map. Each maker turns its arguments
 * into a text key, returns the cached sprite if the key is known, and otherwise draws the image
 * and hands it to Make, which stores it. An argument that changes the picture must therefore be
 * part of the key.
 */
#include "engine/ui/UiShapes.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace engine {

namespace {

std::map<std::string, SpritePtr>& Cache() {
  static std::map<std::string, SpritePtr> c;
  return c;
}

// %g keeps six significant digits, so values that differ only beyond that share one sprite. `a`
// and `b` carry the numbers that are not in the style.
std::string Key(const char* kind, const ShapeStyle& s, float a, float b) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s|%g|%g|%g,%g,%g,%g|%g,%g,%g,%g|%g|%g,%g,%g,%g|%g|%g|%g", kind, a, b,
                s.top.r, s.top.g, s.top.b, s.top.a, s.bottom.r, s.bottom.g, s.bottom.b, s.bottom.a,
                s.outline, s.outlineColor.r, s.outlineColor.g, s.outlineColor.b, s.outlineColor.a,
                s.gloss, s.bevel, s.bevelWidth);
  return buf;
}

SpritePtr Make(const std::string& key, RgbaImage image, SpriteBorder border = {}) {
  auto tex = Texture::FromImage(std::move(image), key);
  auto sprite = std::make_shared<Sprite>(tex, Rect{}, Vec2{0.5f, 0.5f}, 100.f, border, key);
  Cache()[key] = sprite;
  return sprite;
}

}  // namespace

SpritePtr UiShapes::RoundedRect(float radius, const ShapeStyle& style) {
  std::string key = Key("rrect", style, radius, 0);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  float r = std::max(1.f, radius);
  int side = static_cast<int>(std::ceil(2 * r)) + 16;
  // The border must hold the whole corner. Radius 12 gives side 40 and border 14, which leaves a
  // 12 pixel middle to stretch.
  float b = std::ceil(r) + 2;
  return Make(key, ProceduralTextures::RoundedRect(side, side, r, style), {b, b, b, b});
}

SpritePtr UiShapes::Circle(int diameter, const ShapeStyle& style) {
  std::string key = Key("circle", style, static_cast<float>(diameter), 0);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  return Make(key, ProceduralTextures::Circle(diameter, style));
}

SpritePtr UiShapes::Ring(int diameter, float thickness, const ShapeStyle& style) {
  std::string key = Key("ring", style, static_cast<float>(diameter), thickness);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  return Make(key, ProceduralTextures::Ring(diameter, thickness, style));
}

SpritePtr UiShapes::Glow(Color color, float hardness) {
  // The Solid style serves only to put the colour into the key.
  std::string key = Key("glow", ShapeStyle::Solid(color), hardness, 0);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  return Make(key, ProceduralTextures::Glow(128, color, hardness));
}

SpritePtr UiShapes::SoftShadow(float radius, float blur, Color color) {
  std::string key = Key("shadow", ShapeStyle::Solid(color), radius, blur);
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  // The blur widens the corner: radius 12 and blur 8 give side 56 and border 22, again with 12
  // pixels between the borders.
  int side = static_cast<int>(std::ceil(2 * (radius + blur))) + 16;
  float b = std::ceil(radius + blur) + 2;
  return Make(key, ProceduralTextures::SoftShadow(side, side, radius, blur, color), {b, b, b, b});
}

// Sprites still held by callers live on through their shared pointers; the next request draws a
// new one.
void UiShapes::Clear() { Cache().clear(); }

}  // namespace engine
