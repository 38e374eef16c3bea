#pragma once
// Art drawn in code: shapes with anti-aliased edges (from signed distances, so edges are one
// pixel soft at any size), gradients, outlines, glossy highlights and soft shadows. Each
// returns straight-alpha pixels whose colour runs on past the shape's edge, so filtering never
// pulls in a dark fringe. Wrap them with Texture::FromImage and Sprite::Create.
#include "engine/core/Math.h"
#include "engine/render/Png.h"

namespace engine {

struct ShapeStyle {
  Color top = Color::White();     // fill colour at the top
  Color bottom = Color::White();  // ... and at the bottom (a vertical gradient)
  float outline = 0;              // outline width in pixels, inside the edge
  Color outlineColor = Color::Black();
  float gloss = 0;                // 0..1: a soft light band over the upper part
  float bevel = 0;                // 0..1: a light upper rim and a darker lower rim inside the edge
  float bevelWidth = 6;           // pixels
  static ShapeStyle Solid(Color c) { ShapeStyle s; s.top = s.bottom = c; return s; }
  static ShapeStyle Gradient(Color top, Color bottom) { ShapeStyle s; s.top = top; s.bottom = bottom; return s; }
};

class ProceduralTextures {
 public:
  static RgbaImage RoundedRect(int width, int height, float radius, const ShapeStyle& style = {});
  static RgbaImage Circle(int diameter, const ShapeStyle& style = {});
  static RgbaImage Ring(int diameter, float thickness, const ShapeStyle& style = {});
  // A rounded-corner star or a heart-free sparkle: four soft rays (particles).
  static RgbaImage Sparkle(int size, Color color = Color::White());
  // A round soft dot: alpha falls from the centre to the edge (particles, glows).
  static RgbaImage Glow(int size, Color color = Color::White(), float hardness = 0.2f);
  static RgbaImage LinearGradient(int width, int height, Color from, Color to, bool vertical = true);
  static RgbaImage RadialGradient(int size, Color inner, Color outer);
  // The soft shadow of a rounded rectangle: the shape (inset by `blur`) fading out over `blur`
  // pixels.
  static RgbaImage SoftShadow(int width, int height, float radius, float blur,
                              Color color = {0, 0, 0, 0.45f});
  static RgbaImage Checker(int size, int cell, Color a, Color b);
  // The cross-section of a round line (a cord or a cable), for polylines: v across the
  // width, soft at both edges, lighter along the middle.
  static RgbaImage RoundLineProfile(int length = 8, int width = 32);

  // Alpha-composites `src` over `dst` with its top-left at (x, y).
  static void DrawOver(RgbaImage& dst, const RgbaImage& src, int x, int y);
  // Multiplies every pixel's colour (not alpha) by `c`, and alpha by c.a.
  static void Tint(RgbaImage& image, Color c);

  // Signed distance from p to a rounded rectangle centred on the origin (negative inside).
  static float RoundedRectDistance(Vec2 p, Vec2 halfSize, float radius);
};

}  // namespace engine
