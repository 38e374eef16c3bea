#include "game/scenes/IconPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace loom {

using namespace engine;

IconPainter::IconPainter(int width, int height) : width_(width), height_(height), image_(width, height) {}

void IconPainter::Fill(const Shape& shape, Color color, Vec2 shift) {
  const float unitsPerPixel = 2.f / static_cast<float>(height_);
  const float halfWidth = width_ * unitsPerPixel / 2;
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      Vec2 p{(x + 0.5f) * unitsPerPixel - halfWidth - shift.x,
             1 - (y + 0.5f) * unitsPerPixel - shift.y};
      const float d = shape(p) / unitsPerPixel;  // in pixels
      std::uint8_t* px = image_.At(x, y);
      const float cover = std::clamp(0.5f - d, 0.f, 1.f) * color.a;
      if (cover <= 0) {
        // Colour runs on just past the edge so filtering keeps it.
        if (px[3] == 0 && d < 2.5f) {
          px[0] = static_cast<std::uint8_t>(color.r * 255);
          px[1] = static_cast<std::uint8_t>(color.g * 255);
          px[2] = static_cast<std::uint8_t>(color.b * 255);
        }
        continue;
      }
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

void IconPainter::FillRaised(const Shape& shape, Color color, float alpha) {
  Fill(shape, Color{color.r * 0.35f, color.g * 0.3f, color.b * 0.45f, alpha}, {0, -0.05f});
  Fill(shape, color);
}

SpritePtr IconPainter::ToSprite(const std::string& name) const {
  return Sprite::Create(Texture::FromImage(image_, name), 100, {0.5f, 0.5f}, {}, name);
}

IconPainter::Shape IconPainter::Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return (p - c).Length() - r; };
}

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

IconPainter::Shape IconPainter::Ring(Vec2 c, float r, float thickness) {
  return [=](Vec2 p) { return std::abs((p - c).Length() - r) - thickness / 2; };
}

IconPainter::Shape IconPainter::Box(Vec2 c, Vec2 half, float radius, float angleDeg) {
  const float a = -angleDeg * kRadPerDeg, cs = std::cos(a), sn = std::sin(a);
  return [=](Vec2 p) {
    Vec2 q = p - c;
    q = {q.x * cs - q.y * sn, q.x * sn + q.y * cs};
    const float dx = std::abs(q.x) - half.x + radius, dy = std::abs(q.y) - half.y + radius;
    const float outside = Vec2{std::max(dx, 0.f), std::max(dy, 0.f)}.Length();
    return outside + std::min(std::max(dx, dy), 0.f) - radius;
  };
}

IconPainter::Shape IconPainter::Line(Vec2 a, Vec2 b, float width) {
  return [=](Vec2 p) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = ba.x * ba.x + ba.y * ba.y;
    const float h = len2 > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / len2, 0.f, 1.f) : 0;
    return (pa - ba * h).Length() - width / 2;
  };
}

IconPainter::Shape IconPainter::Arc(Vec2 c, float r, float width, float fromDeg, float toDeg) {
  const float from = fromDeg * kRadPerDeg, span = (toDeg - fromDeg) * kRadPerDeg;
  const Vec2 a = c + Vec2{std::cos(from), std::sin(from)} * r;
  const Vec2 b = c + Vec2{std::cos(from + span), std::sin(from + span)} * r;
  return [=](Vec2 p) {
    const Vec2 q = p - c;
    float ang = std::atan2(q.y, q.x) - from;
    while (ang < 0) ang += 2 * kPi;
    while (ang >= 2 * kPi) ang -= 2 * kPi;
    if (ang <= span) return std::abs(q.Length() - r) - width / 2;
    return std::min((p - a).Length(), (p - b).Length()) - width / 2;
  };
}

IconPainter::Shape IconPainter::Polygon(std::vector<Vec2> v) {
  return [v](Vec2 p) {
    float d = (p - v[0]).Length();
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      const Vec2 e = v[j] - v[i], w = p - v[i];
      const float len2 = e.x * e.x + e.y * e.y;
      const float h = len2 > 0 ? std::clamp((w.x * e.x + w.y * e.y) / len2, 0.f, 1.f) : 0;
      d = std::min(d, (w - e * h).Length());
      const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * d;
  };
}

IconPainter::Shape IconPainter::Union(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

IconPainter::Shape IconPainter::Minus(Shape a, Shape b) {
  return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

IconPainter::Shape IconPainter::Grown(Shape a, float by) {
  return [a = std::move(a), by](Vec2 p) { return a(p) - by; };
}

}  // namespace loom
