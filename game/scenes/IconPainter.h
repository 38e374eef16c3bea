#pragma once
// Paints icons from signed distances: each shape is a function giving the distance from a point
// to its edge (negative inside), in a square space from -1 to 1 with y up. Edges are one pixel
// soft at any size, and colour runs on past every edge so filtering never pulls in a dark rim.
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"

namespace loom {

class IconPainter {
 public:
  // A distance function with a box it lies in: outside the box it gives at least the distance
  // to the box, so painting skips what lies well outside. `exact`: the value changes no faster
  // than the point moves (a true distance), so painting can step over runs of pixels far
  // outside or deep inside. A bare function has no box and is not taken as exact.
  struct Shape {
    std::function<float(engine::Vec2)> distance;
    engine::Vec2 lo{-1e6f, -1e6f}, hi{1e6f, 1e6f};
    bool exact = false;

    Shape() = default;
    template <class F>
      requires(!std::is_same_v<std::decay_t<F>, Shape>)
    Shape(F f) : distance(std::move(f)) {}
    Shape(std::function<float(engine::Vec2)> f, engine::Vec2 lo, engine::Vec2 hi, bool exact)
        : distance(std::move(f)), lo(lo), hi(hi), exact(exact) {}
    float operator()(engine::Vec2 p) const { return distance(p); }
  };

  explicit IconPainter(int size) : IconPainter(size, size) {}
  // A wider (or taller) canvas: y still runs from -1 to 1, x as far as the width allows.
  IconPainter(int width, int height);
  // Paints over `base` (a badge the symbol sits on).
  explicit IconPainter(engine::RgbaImage base);

  // Paints `shape` in `color` over what is there; `shift` moves it (a drop shadow).
  void Fill(const Shape& shape, engine::Color color, engine::Vec2 shift = {});
  // The shape in `color` with a darker copy of itself a little below, for depth.
  void FillRaised(const Shape& shape, engine::Color color, float alpha = 0.28f);

  const engine::RgbaImage& image() const { return image_; }
  // A sprite of the painting, kept under `name` for later calls.
  engine::SpritePtr ToSprite(const std::string& name) const;
  static engine::SpritePtr SpriteOf(engine::RgbaImage image, const std::string& name);

  // Shapes.
  static Shape Circle(engine::Vec2 c, float r);
  static Shape Ellipse(engine::Vec2 c, engine::Vec2 radii, float angleDeg = 0);
  static Shape Ring(engine::Vec2 c, float r, float thickness);
  // A rounded box centred on `c`, turned by `angleDeg`.
  static Shape Box(engine::Vec2 c, engine::Vec2 half, float radius = 0, float angleDeg = 0);
  // A stroke from a to b with round ends.
  static Shape Line(engine::Vec2 a, engine::Vec2 b, float width);
  // A stroke along a circle from `fromDeg` to `toDeg` (counter-clockwise, 0 = right).
  static Shape Arc(engine::Vec2 c, float r, float width, float fromDeg, float toDeg);
  // A convex or concave polygon, corners in order.
  static Shape Polygon(std::vector<engine::Vec2> points);
  static Shape Union(Shape a, Shape b);
  static Shape Intersect(Shape a, Shape b);
  static Shape Minus(Shape a, Shape b);
  static Shape Grown(Shape a, float by);

 private:
  int width_, height_;
  engine::RgbaImage image_;
};

}  // namespace loom
