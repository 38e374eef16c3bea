/*
 * Turns distance functions into soft-edged pixels. The shape builders return a function together
 * with a box and an `exact` flag, and the combining ones work out a new box and flag from their
 * inputs. Fill uses the box to limit which pixels it visits and the flag to step over runs of
 * them, then blends the colour over what image_ already holds, so the order of calls is the order
 * of layers. ToSprite hands a copy of the result to a texture.
 */
#include "game/scenes/IconPainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Texture.h"

namespace loom {

using namespace engine;

IconPainter::IconPainter(int width, int height) : width_(width), height_(height), image_(width, height) {}
// The sizes are read before `base` is moved from, because members are set up in the order they are
// declared: width_, height_, image_. Keep that order in the class.
IconPainter::IconPainter(RgbaImage base)
    : width_(base.width), height_(base.height), image_(std::move(base)) {}

// Takes the distance at each pixel's centre, turns it into cover and blends. The height always
// spans 2 units, so on a 256 × 128 canvas a pixel is 1/64 unit and x runs from −2 to 2.
void IconPainter::Fill(const Shape& shape, Color color, Vec2 shift) {
  const float unitsPerPixel = 2.f / static_cast<float>(height_);
  const float halfWidth = width_ * unitsPerPixel / 2;
  // Pixels farther than 2.5 pixels outside the shape are left alone below; skip those that lie
  // that far outside its box (with a pixel to spare for rounding).
  const float margin = 3.5f * unitsPerPixel;
  // Clamps while the values are still floats, as converting a float beyond int's range is
  // undefined and a shape without a box reaches to ±1e6. A box with lo above hi gives an empty
  // run, and nothing is painted.
  auto span = [](float a, float b, int n) {
    const float lo = std::clamp(std::floor(a), 0.f, static_cast<float>(n));
    const float hi = std::clamp(std::ceil(b), 0.f, static_cast<float>(n));
    return std::pair<int, int>{static_cast<int>(lo), static_cast<int>(hi)};
  };
  const auto [x0, x1] = span((shape.lo.x - margin + halfWidth + shift.x) / unitsPerPixel - 0.5f,
                             (shape.hi.x + margin + halfWidth + shift.x) / unitsPerPixel + 0.5f,
                             width_);
  // Rows count downwards while y points up, so the first row comes from hi.y. With 128 rows and
  // hi.y = 0.5 the edge is at row 32, and the margin and rounding bring the start to 32 − 3.5 −
  // 0.5 = 28.
  const auto [y0, y1] = span((1 - shift.y - shape.hi.y - margin) / unitsPerPixel - 0.5f,
                             (1 - shift.y - shape.lo.y + margin) / unitsPerPixel + 0.5f, height_);
  for (int y = y0; y < y1; ++y) {
    // An exact distance of k pixels outside leaves the next k - 2.5 pixels alone, and one of k
    // inside covers the next k - 0.5 fully; half a pixel more is kept for rounding.
    int outside = 0, inside = 0;
    for (int x = x0; x < x1; ++x) {
      if (outside > 0) {
        --outside;
        continue;
      }
      float d = -1;  // deep inside: full cover
      if (inside > 0) {
        --inside;
      } else {
        Vec2 p{(x + 0.5f) * unitsPerPixel - halfWidth - shift.x,
               1 - (y + 0.5f) * unitsPerPixel - shift.y};
        d = shape(p) / unitsPerPixel;  // in pixels
        // At d = 10 the next 7 pixels are skipped, the last of them still at least 3 pixels out.
        // At d = −5 the next 4 count as covered, the last at least 1 pixel deep. This holds only
        // if the distance changes no faster than the point moves.
        if (shape.exact && d > 4) outside = static_cast<int>(d - 3);
        if (shape.exact && d < -2) inside = static_cast<int>(-d - 1);
      }
      std::uint8_t* px = image_.At(x, y);
      // The edge is a ramp one pixel wide: d = −0.5 gives full cover, 0 gives half and 0.5 none.
      const float cover = std::clamp(0.5f - d, 0.f, 1.f) * color.a;
      if (cover <= 0) {
        // Colour runs on just past the edge so filtering keeps it.
        if (px[3] == 0 && d < 2.5f) {
          // Alpha stays 0, so the pixel remains invisible, and a later Fill gives this colour no
          // weight when it blends.
          px[0] = static_cast<std::uint8_t>(color.r * 255);
          px[1] = static_cast<std::uint8_t>(color.g * 255);
          px[2] = static_cast<std::uint8_t>(color.b * 255);
        }
        continue;
      }
      // Blends colours that aren't multiplied by alpha, hence the division by the new alpha. With
      // da = 0.5 and cover = 0.5, oa is 0.75, and the new colour weighs 2/3 against 1/3 for the
      // old. Cover is above 0 here, so oa is too.
      const float da = px[3] / 255.f;
      const float oa = cover + da * (1 - cover);
      auto mix = [&](int i, float src) {
        const float dst = px[i] / 255.f;
        const float v = (src * cover + dst * da * (1 - cover)) / oa;
        px[i] = static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f);
      };
      mix(0, color.r);
      mix(1, color.g);
      mix(2, color.b);
      px[3] = static_cast<std::uint8_t>(oa * 255 + 0.5f);
    }
  }
}

// The dark copy goes first so the shape covers all but its lower rim. `alpha` applies to that copy
// only; its drop of 0.05 is 3.2 pixels on a canvas 128 high.
void IconPainter::FillRaised(const Shape& shape, Color color, float alpha) {
  Fill(shape, Color{color.r * 0.35f, color.g * 0.3f, color.b * 0.45f, alpha}, {0, -0.05f});
  Fill(shape, color);
}

// SpriteOf takes its image by value, so this passes a copy and painting can go on afterwards.
SpritePtr IconPainter::ToSprite(const std::string& name) const {
  return SpriteOf(image_, name);
}

SpritePtr IconPainter::SpriteOf(RgbaImage image, const std::string& name) {
  return Sprite::Create(Texture::FromImage(std::move(image), name), 100, {0.5f, 0.5f}, {}, name);
}

IconPainter::Shape IconPainter::Circle(Vec2 c, float r) {
  return {[=](Vec2 p) { return (p - c).Length() - r; }, c - Vec2{r, r}, c + Vec2{r, r}, true};
}

// Returned as a bare function, without box or `exact`, because the distance is an estimate; Fill
// therefore works out every pixel of the canvas. The point is turned back by the angle instead of
// turning the ellipse. At the centre k1 is 0, and the smaller radius stands in for the depth.
IconPainter::Shape IconPainter::Ellipse(Vec2 c, Vec2 radii, float angleDeg) {
  const float a = -angleDeg * kRadPerDeg, cs = std::cos(a), sn = std::sin(a);
  return [=](Vec2 p) {
    Vec2 q = p - c;
    q = {q.x * cs - q.y * sn, q.x * sn + q.y * cs};
    // A good estimate away from very flat ellipses.
    const float k0 = Vec2{q.x / radii.x, q.y / radii.y}.Length();
    const float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.Length();
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(radii.x, radii.y);
  };
}

// `r` is the middle of the band: with r = 0.5 and thickness 0.2 it covers 0.4 to 0.6, and a point
// at 0.65 is 0.05 outside.
IconPainter::Shape IconPainter::Ring(Vec2 c, float r, float thickness) {
  const float out = r + std::abs(thickness) / 2;
  return {[=](Vec2 p) { return std::abs((p - c).Length() - r) - thickness / 2; },
          c - Vec2{out, out}, c + Vec2{out, out}, true};
}

// Measures to a box shrunk by `radius`, then takes the radius off again, which rounds the corners
// without changing the size. For half = {0.5, 0.3}, radius 0.1 and a point at {0.7, 0}, dx is 0.3,
// and 0.3 − 0.1 = 0.2.
IconPainter::Shape IconPainter::Box(Vec2 c, Vec2 half, float radius, float angleDeg) {
  const float a = -angleDeg * kRadPerDeg, cs = std::cos(a), sn = std::sin(a);
  Shape s = [=](Vec2 p) {
    Vec2 q = p - c;
    q = {q.x * cs - q.y * sn, q.x * sn + q.y * cs};
    const float dx = std::abs(q.x) - half.x + radius, dy = std::abs(q.y) - half.y + radius;
    const float outside = Vec2{std::max(dx, 0.f), std::max(dy, 0.f)}.Length();
    return outside + std::min(std::max(dx, dy), 0.f) - radius;
  };
  // Any turn, and a radius larger than a half side.
  const float reach = std::abs(half.x) + std::abs(half.y) + std::abs(radius);
  s.lo = c - Vec2{reach, reach};
  s.hi = c + Vec2{reach, reach};
  s.exact = true;
  return s;
}

IconPainter::Shape IconPainter::Line(Vec2 a, Vec2 b, float width) {
  Shape s = [=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    // Clamping h to the ends makes the round caps. When a and b are the same point, h is 0 and the
    // stroke becomes a dot.
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.f, 1.f) : 0;
    return (pa - ba * h).Length() - width / 2;
  };
  s.lo = Vec2{std::min(a.x, b.x), std::min(a.y, b.y)} - Vec2{width, width} / 2;
  s.hi = Vec2{std::max(a.x, b.x), std::max(a.y, b.y)} + Vec2{width, width} / 2;
  s.exact = true;
  return s;
}

// `toDeg` must not be below `fromDeg`; a stroke across 0 is written as 300 to 420. A point at 30
// degrees then gives 30 − 300 = −270, wrapped to 90, which lies within the span of 120.
IconPainter::Shape IconPainter::Arc(Vec2 c, float r, float width, float fromDeg, float toDeg) {
  const float from = fromDeg * kRadPerDeg, span = (toDeg - fromDeg) * kRadPerDeg;
  const Vec2 a = c + Vec2{std::cos(from), std::sin(from)} * r;
  const Vec2 b = c + Vec2{std::cos(from + span), std::sin(from + span)} * r;
  Shape s = [=](Vec2 p) {
    const Vec2 q = p - c;
    float ang = std::atan2(q.y, q.x) - from;
    while (ang < 0) ang += 2 * kPi;
    while (ang >= 2 * kPi) ang -= 2 * kPi;
    if (ang <= span) return std::abs(q.Length() - r) - width / 2;
    return std::min((p - a).Length(), (p - b).Length()) - width / 2;
  };
  const float reach = r + std::abs(width) / 2;
  s.lo = c - Vec2{reach, reach};
  s.hi = c + Vec2{reach, reach};
  s.exact = true;
  return s;
}

// The size comes from the nearest edge, the sign from counting the edges crossed on one side of
// the point: an odd count is inside. Corners may run either way round.
IconPainter::Shape IconPainter::Polygon(std::vector<Vec2> v) {
  Vec2 lo = v.empty() ? Vec2{} : v[0], hi = lo;
  for (Vec2 q : v) {
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
  }
  Shape s = [v](Vec2 p) {
    float d = (p - v[0]).Length();
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vec2 e = v[j] - v[i], w = p - v[i];
      const float len2 = e.x * e.x + e.y * e.y;
      const float h = len2 > 0 ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.f, 1.f) : 0;
      d = std::min(d, (w - e * h).Length());
      // One end of each edge counts and the other doesn't, so a ray through a shared corner isn't
      // counted twice.
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * d;
  };
  s.lo = lo;
  s.hi = hi;
  s.exact = true;
  return s;
}

IconPainter::Shape IconPainter::Union(Shape a, Shape b) {
  // The flag and box are read before the captures below move a and b away; Intersect, Minus and
  // Grown do the same.
  const bool exact = a.exact && b.exact;
  const Vec2 lo{std::min(a.lo.x, b.lo.x), std::min(a.lo.y, b.lo.y)};
  const Vec2 hi{std::max(a.hi.x, b.hi.x), std::max(a.hi.y, b.hi.y)};
  return {[a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); }, lo, hi, exact};
}

// The larger distance: within a distance of both boxes, so within it of where they overlap.
IconPainter::Shape IconPainter::Intersect(Shape a, Shape b) {
  const bool exact = a.exact && b.exact;
  // When the two boxes don't meet, lo ends up above hi; if they are well apart, Fill visits no
  // pixels.
  const Vec2 lo{std::max(a.lo.x, b.lo.x), std::max(a.lo.y, b.lo.y)};
  const Vec2 hi{std::min(a.hi.x, b.hi.x), std::min(a.hi.y, b.hi.y)};
  return {[a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); }, lo, hi, exact};
}

// Negating b swaps its inside and outside. Cutting can only make `a` smaller, so a's box still
// holds.
IconPainter::Shape IconPainter::Minus(Shape a, Shape b) {
  const bool exact = a.exact && b.exact;
  const Vec2 lo = a.lo, hi = a.hi;
  return {[a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); }, lo, hi, exact};
}

IconPainter::Shape IconPainter::Grown(Shape a, float by) {
  const bool exact = a.exact;
  // A negative `by` shrinks the shape but not the box, which then is merely larger than needed.
  const float out = std::max(by, 0.f);
  const Vec2 lo = a.lo - Vec2{out, out}, hi = a.hi + Vec2{out, out};
  return {[a = std::move(a), by](Vec2 p) { return a(p) - by; }, lo, hi, exact};
}

}  // namespace loom
