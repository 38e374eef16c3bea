/*
 * Computes images pixel by pixel on the CPU. The rounded rectangle, circle and ring pass a
 * signed-distance function to PaintShape, which derives coverage, bevel, gloss and outline from
 * it; the glows, gradients and patterns work out a colour or an alpha per pixel and store it
 * through Put. Sampling is done at pixel centres, hence the + 0.5f in the coordinates, and row 0
 * is the top. Colour channels are stored without being multiplied by alpha, which DrawOver relies
 * on when it blends one image over another.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds half up as lround does for these non-negative values, without a library call.
inline std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

inline void Put(RgbaImage& img, int x, int y, Color c) {
  std::uint8_t* p = img.At(x, y);
  p[0] = Byte(c.r);
  p[1] = Byte(c.g);
  p[2] = Byte(c.b);
  p[3] = Byte(c.a);
}

inline float SmoothStep(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Paints a shape given its signed distance (pixels, negative inside) per pixel centre. The
// distance is a template parameter so that it inlines: it runs once per pixel.
template <class Distance>
RgbaImage PaintShape(int w, int h, const ShapeStyle& s, const Distance& dist) {
  RgbaImage img(std::max(w, 1), std::max(h, 1));
  for (int y = 0; y < img.height; ++y) {
    const float py = y + 0.5f;
    const float ty = py / static_cast<float>(img.height);  // 0 at the top
    const Color rowFill = Lerp(s.top, s.bottom, ty);
    const float glossRow = s.gloss > 0 ? SmoothStep(0.55f, 0.1f, ty) : 0.0f;
    // Runs from about +bevel in the top row through 0 at mid-height to about -bevel in the bottom
    // row, so the sign later picks lightening or darkening.
    const float bevelRow = (0.5f - ty) * 2 * s.bevel;
    std::uint8_t* out = img.At(0, y);
    for (int x = 0; x < img.width; ++x, out += 4) {
      const float d = dist(Vec2{x + 0.5f, py});
      // A one-pixel ramp centred on the edge: d = -0.5 gives 1, d = 0 gives 0.5, d = 0.5 gives 0.
      const float cover = Clamp01(0.5f - d);
      Color fill = rowFill;
      if (s.bevel > 0) {
        // Inside the rim: lighter at the top, darker at the bottom.
        float rim = 1 - SmoothStep(0, s.bevelWidth, -d);
        float k = bevelRow * rim;
        fill = k > 0 ? Lerp(fill, Color{1, 1, 1, fill.a}, k) : Lerp(fill, Color{0, 0, 0, fill.a}, -k * 0.6f);
      }
      if (s.gloss > 0) {
        // -d - s.outline is the depth below the outline's inner edge, so the gloss starts at 0
        // there and reaches full strength 3 pixels further in.
        float band = glossRow * SmoothStep(0, 3, -d - s.outline);
        fill = Lerp(fill, Color{1, 1, 1, fill.a}, s.gloss * band * 0.6f);
      }
      Color c = fill;
      if (s.outline > 0) {
        // With an outline of 2, d = -1 gives 0 (pure outline), d = -2 an even mix and d = -3 pure
        // fill.
        float inner = Clamp01(0.5f - (d + s.outline));  // coverage of the fill inside the outline
        c = Lerp(s.outlineColor, fill, inner);
      }
      out[0] = Byte(c.r);
      out[1] = Byte(c.g);
      out[2] = Byte(c.b);
      // Coverage goes into alpha alone; pixels outside the shape keep their full colour.
      out[3] = Byte(c.a * cover);
    }
  }
  return img;
}

}  // namespace

// Symmetry folds p into one quadrant, and q is then its offset from the centre of that corner's
// circle. Outside, the length term counts; inside, the larger (negative) q does. With half = (10,
// 6) and r = 2, the point (10, 0) has q = (2, -4) and distance 2 + 0 - 2 = 0, while the centre has
// q = (-8, -4) and distance -6. The radius is capped at the shorter half side, so a huge one gives
// a pill.
float ProceduralTextures::RoundedRectDistance(Vec2 p, Vec2 half, float r) {
  r = std::clamp(r, 0.0f, std::min(half.x, half.y));
  float qx = std::fabs(p.x) - (half.x - r), qy = std::fabs(p.y) - (half.y - r);
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

RgbaImage ProceduralTextures::RoundedRect(int w, int h, float radius, const ShapeStyle& s) {
  Vec2 half{w / 2.0f, h / 2.0f};
  return PaintShape(w, h, s, [&](Vec2 p) { return RoundedRectDistance(p - half, half, radius); });
}

RgbaImage ProceduralTextures::Circle(int d, const ShapeStyle& s) {
  float r = d / 2.0f;
  return PaintShape(d, d, s, [&](Vec2 p) { return (p - Vec2{r, r}).Length() - r; });
}

// The distance is measured from the circle midway through the band: d = 20 and thickness 4 give
// mid = 8, with edges at radii 6 and 10.
RgbaImage ProceduralTextures::Ring(int d, float thickness, const ShapeStyle& s) {
  float r = d / 2.0f, mid = r - thickness / 2;
  return PaintShape(d, d, s, [&](Vec2 p) { return std::fabs((p - Vec2{r, r}).Length() - mid) - thickness / 2; });
}

RgbaImage ProceduralTextures::Sparkle(int size, Color color) {
  RgbaImage img(size, size);
  float r = size / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Vec2 p = Vec2{x + 0.5f - r, y + 0.5f - r} / r;
      float ax = std::fabs(p.x), ay = std::fabs(p.y);
      float dist = std::sqrt(p.x * p.x + p.y * p.y);
      // Two thin rays and a round core.
      float rays = std::max(std::exp(-ay * 14) * (1 - ax), std::exp(-ax * 14) * (1 - ay));
      float core = std::exp(-dist * dist * 10);
      // The last fifth of the radius fades to 0, so the rays never end in a hard cut at the image
      // border.
      float a = Clamp01(std::max(rays, core)) * SmoothStep(1.0f, 0.8f, dist);
      Put(img, x, y, color.WithAlpha(color.a * a));
    }
  return img;
}

RgbaImage ProceduralTextures::Glow(int size, Color color, float hardness) {
  RgbaImage img(size, size);
  float r = size / 2.0f;
  // The cap below 1 keeps the two edges of the falloff apart.
  hardness = std::clamp(hardness, 0.0f, 0.95f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float d = (Vec2{x + 0.5f - r, y + 0.5f - r}).Length() / r;
      float a = 1 - SmoothStep(hardness, 1.0f, d);
      // Squaring thins the outer part: 0.5 becomes 0.25 while the full core stays 1.
      a *= a;
      Put(img, x, y, color.WithAlpha(color.a * a));
    }
  return img;
}

RgbaImage ProceduralTextures::LinearGradient(int w, int h, Color from, Color to, bool vertical) {
  RgbaImage img(std::max(w, 1), std::max(h, 1));
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // Centres never quite reach the end colours: two rows get t = 0.25 and 0.75.
      float t = vertical ? (y + 0.5f) / img.height : (x + 0.5f) / img.width;
      Put(img, x, y, Lerp(from, to, t));
    }
  return img;
}

RgbaImage ProceduralTextures::RadialGradient(int size, Color inner, Color outer) {
  RgbaImage img(std::max(size, 1), std::max(size, 1));
  float r = img.width / 2.0f;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      // The corners lie beyond r, so the clamp fills them with the outer colour.
      float t = Clamp01((Vec2{x + 0.5f - r, y + 0.5f - r}).Length() / r);
      Put(img, x, y, Lerp(inner, outer, t));
    }
  return img;
}

RgbaImage ProceduralTextures::SoftShadow(int w, int h, float radius, float blur, Color color) {
  RgbaImage img(std::max(w, 1), std::max(h, 1));
  Vec2 half{img.width / 2.0f, img.height / 2.0f};
  // Insetting by blur leaves room for the fade: w = 40 and blur = 8 give a half width of 12, so
  // alpha is one half at 12 from the centre and 0 at the image's side, 20 away. The minimum of 1
  // keeps the box from turning inside out when blur exceeds half the image.
  Vec2 inner{std::max(1.0f, half.x - blur), std::max(1.0f, half.y - blur)};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      float d = RoundedRectDistance(Vec2{x + 0.5f, y + 0.5f} - half, inner, radius);
      float a = 1 - SmoothStep(-blur, blur, d);
      Put(img, x, y, color.WithAlpha(color.a * a));
    }
  return img;
}

RgbaImage ProceduralTextures::Checker(int size, int cell, Color a, Color b) {
  RgbaImage img(std::max(size, 1), std::max(size, 1));
  cell = std::max(cell, 1);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) Put(img, x, y, ((x / cell + y / cell) & 1) ? b : a);
  return img;
}

RgbaImage ProceduralTextures::RoundLineProfile(int length, int width) {
  RgbaImage img(std::max(length, 1), std::max(width, 2));
  for (int y = 0; y < img.height; ++y) {
    float v = (y + 0.5f) / img.height * 2 - 1;  // −1..1 across
    float edge = (1 - std::fabs(v)) * img.height / 2;  // pixels to the nearer edge
    // Alpha climbs over 1.5 pixels; at height 32 the first row lies 0.5 pixels in and gets a
    // third.
    float a = Clamp01(edge / 1.5f);
    // Brightest at v = -0.2, slightly above the middle, and down to 0.72 from v = 0.8 on.
    float light = 0.72f + 0.28f * std::cos(std::min(1.0f, std::fabs(v + 0.2f)) * kPi / 2);
    for (int x = 0; x < img.width; ++x) Put(img, x, y, {light, light, light, a});
  }
  return img;
}

void ProceduralTextures::DrawOver(RgbaImage& dst, const RgbaImage& src, int ox, int oy) {
  for (int y = 0; y < src.height; ++y) {
    int dy = oy + y;
    // Parts of src that fall outside dst are skipped, so ox and oy may be negative.
    if (dy < 0 || dy >= dst.height) continue;
    for (int x = 0; x < src.width; ++x) {
      int dx = ox + x;
      if (dx < 0 || dx >= dst.width) continue;
      const std::uint8_t* s = src.At(x, y);
      std::uint8_t* d = dst.At(dx, dy);
      float sa = s[3] / 255.f, da = d[3] / 255.f;
      float oa = sa + da * (1 - sa);
      for (int c = 0; c < 3; ++c) {
        // Dividing by oa turns the weighted sum back into straight colour: sa = da = 0.5 gives oa
        // = 0.75 and the source two thirds of the weight. Where both are transparent the source
        // colour is taken, avoiding a division by zero.
        float v = oa > 0 ? (s[c] / 255.f * sa + d[c] / 255.f * da * (1 - sa)) / oa : s[c] / 255.f;
        d[c] = Byte(v);
      }
      d[3] = Byte(oa);
    }
  }
}

// Byte clamps each product, so factors above 1 brighten up to 255 and negative ones give 0.
void ProceduralTextures::Tint(RgbaImage& image, Color c) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = image.At(x, y);
      p[0] = Byte(p[0] / 255.f * c.r);
      p[1] = Byte(p[1] / 255.f * c.g);
      p[2] = Byte(p[2] / 255.f * c.b);
      p[3] = Byte(p[3] / 255.f * c.a);
    }
}

}  // namespace engine
