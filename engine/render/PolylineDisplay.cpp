/*
 * Turns a list of points into a screen-space ribbon of triangles, with optional round caps.
 * Collect projects the points, drops near repeats, measures how far along the line each remaining
 * point lies, and uses that fraction for width, colour and texture. screen_ and along_ are
 * refilled in each such pass and run in parallel, one entry per kept point.
 */
#include "engine/render/PolylineDisplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/RenderQueue.h"

namespace engine {
namespace {

// A round end of a line: the cross-section's shading turned about the centre.
const Texture* CapTexture() {
  // Built on the first call and then kept, so later caps share one texture.
  static TexturePtr t = [] {
    const int n = 48;
    RgbaImage img(n, n);
    const float r = n / 2.0f;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        float d = Vec2{x + 0.5f - r, y + 0.5f - r}.Length();
        // Opacity falls to zero over the outer 1.5 texels, giving the cap a soft rim.
        float a = Clamp01((r - d) / 1.5f);
        float v = std::min(1.0f, d / r);
        // Brightness runs from 1 at the centre to 0.72 at the rim.
        float light = 0.72f + 0.28f * std::cos(v * kPi / 2);
        std::uint8_t* p = img.At(x, y);
        p[0] = p[1] = p[2] = static_cast<std::uint8_t>(std::lround(light * 255));
        p[3] = static_cast<std::uint8_t>(std::lround(a * 255));
      }
    return Texture::FromImage(std::move(img), "ThreadCap");
  }();
  return t.get();
}

}  // namespace

PolylineDisplay::PolylineDisplay() = default;

// A negative count empties the list; growing it adds default points at the end.
void PolylineDisplay::SetPointCount(int n) { points_.resize(static_cast<std::size_t>(std::max(n, 0))); }

Vec3 PolylineDisplay::point(int i) const {
  return i >= 0 && i < pointCount() ? points_[static_cast<std::size_t>(i)] : Vec3{};
}

void PolylineDisplay::SetPoint(int i, Vec3 p) {
  if (i >= 0 && i < pointCount()) points_[static_cast<std::size_t>(i)] = p;
}

void PolylineDisplay::Collect(RenderQueue& queue) {
  if (points_.empty()) return;
  const Mat4 m = worldSpace_ ? queue.worldToScreen() : queue.worldToScreen() * transform().localToWorld();
  const float ppu = queue.pixelsPerUnit();

  // Screen points, without repeats.
  screen_.clear();
  along_.clear();
  float depthSum = 0;
  for (const Vec3& p : points_) {
    Vec3 s = m.ApplyToPoint(p);
    // Summed before the repeat test, so dropped points count too and the average divides by
    // points_.size().
    depthSum += s.z;
    if (!screen_.empty()) {
      Vec3 last = screen_.back();
      float dx = s.x - last.x, dy = s.y - last.y;
      // The limit is a squared length, so points within 0.01 pixel of the last kept one are
      // dropped. Such tiny steps would give unreliable directions for the joins.
      if (dx * dx + dy * dy < 1e-4f) continue;
    }
    screen_.push_back(s);
  }
  const float depth = depthSum / static_cast<float>(points_.size());
  if (!queue.InDepthRange(depth)) return;
  float total = 0;
  along_.push_back(0);
  for (std::size_t i = 1; i < screen_.size(); ++i) {
    total += Vec2{screen_[i].x - screen_[i - 1].x, screen_[i].y - screen_[i - 1].y}.Length();
    along_.push_back(total);
  }
  for (float& a : along_) a = total > 0 ? a / total : 0;

  // Lines stay at least one pixel wide: 0.1 units at 5 pixels per unit would be 0.5 and becomes 1.
  auto widthAt = [&](float t) { return std::max(1.0f, Lerp(firstWidth_, lastWidth_, t) * ppu); };
  auto colorAt = [&](float t) { return Color32::From(Lerp(startColor_, lastColor_, t)); };
  const Texture* tex = texture_ ? texture_.get() : ArtRegistry::LineTexture().get();

  auto addCap = [&](Vec3 c, float t) {
    float hw = widthAt(t) / 2;
    Color32 col = colorAt(t);
    auto span = queue.Add(*this, depth, 4, 6, CapTexture(), blend_);
    span.vertices[0] = {c.x - hw, c.y - hw, 0, 1, col};
    span.vertices[1] = {c.x - hw, c.y + hw, 0, 0, col};
    span.vertices[2] = {c.x + hw, c.y + hw, 1, 0, col};
    span.vertices[3] = {c.x + hw, c.y - hw, 1, 1, col};
    const std::uint32_t q[6] = {0, 1, 2, 0, 2, 3};
    std::copy_n(q, 6, span.indices);
  };

  if (screen_.size() == 1) {
    // Every point in one place: a dot.
    if (roundCaps_) addCap(screen_[0], 0);
    return;
  }

  const std::size_t n = screen_.size();
  if (roundCaps_) {
    addCap(screen_.front(), 0);
    addCap(screen_.back(), 1);
  }
  // Each point gives two vertices and each segment two triangles: 3 points need 6 vertices and 12
  // indices.
  auto span = queue.Add(*this, depth, static_cast<int>(2 * n), static_cast<int>(6 * (n - 1)), tex, blend_);
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 p{screen_[i].x, screen_[i].y};
    Vec2 dPrev{}, dNext{};
    if (i > 0) {
      dPrev = p - Vec2{screen_[i - 1].x, screen_[i - 1].y};
      dPrev = dPrev / std::max(dPrev.Length(), 1e-6f);
    }
    if (i + 1 < n) {
      dNext = Vec2{screen_[i + 1].x, screen_[i + 1].y} - p;
      dNext = dNext / std::max(dNext.Length(), 1e-6f);
    }
    // The ends have one neighbour, so they reuse its direction and the ribbon is cut square there.
    if (i == 0) dPrev = dNext;
    if (i + 1 == n) dNext = dPrev;
    Vec2 nPrev{-dPrev.y, dPrev.x}, nNext{-dNext.y, dNext.x};
    Vec2 miter = nPrev + nNext;
    float ml = miter.Length();
    // When the line doubles back the two normals cancel out, so the next segment's normal stands
    // in.
    miter = ml > 1e-4f ? miter / ml : nNext;
    float cosHalf = miter.x * nNext.x + miter.y * nNext.y;
    float hw = widthAt(along_[i]) / 2;
    // Mitre length, limited so a hairpin turn does not spike.
    float len = hw / std::max(cosHalf, 0.5f);
    Vec2 off = miter * len;
    Color32 col = colorAt(along_[i]);
    // The texture is stretched once over the whole length, with v running from one side to the
    // other.
    float u = along_[i];
    span.vertices[2 * i] = {p.x + off.x, p.y + off.y, u, 0, col};
    span.vertices[2 * i + 1] = {p.x - off.x, p.y - off.y, u, 1, col};
  }
  std::size_t k = 0;
  for (std::uint32_t i = 0; i + 1 < n; ++i) {
    std::uint32_t a = 2 * i, b = 2 * i + 1, c = 2 * i + 2, d = 2 * i + 3;
    const std::uint32_t q[6] = {a, b, d, a, d, c};
    for (auto v : q) span.indices[k++] = v;
  }
}

}  // namespace engine
