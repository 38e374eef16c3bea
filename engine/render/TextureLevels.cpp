/*
 * Builds halved copies of an image and works out which one suits a triangle. Octaves turns two
 * areas into a number of halvings, Smaller turns that into a level, and Level produces its pixels
 * by repeated Halve.
 */
#include "engine/render/TextureLevels.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

RgbaImage TextureLevels::Halve(const RgbaImage& src) {
  int w = std::max(1, src.width / 2), h = std::max(1, src.height / 2);
  RgbaImage out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The clamps matter when a side is one texel long: both samples then read the same texel. An
      // odd side loses its last row or column.
      int x0 = std::min(2 * x, src.width - 1), x1 = std::min(2 * x + 1, src.width - 1);
      int y0 = std::min(2 * y, src.height - 1), y1 = std::min(2 * y + 1, src.height - 1);
      const std::uint8_t* p[4] = {src.At(x0, y0), src.At(x1, y0), src.At(x0, y1), src.At(x1, y1)};
      // Colour weighted by alpha, so transparent texels do not darken the edges.
      int a = p[0][3] + p[1][3] + p[2][3] + p[3][3];
      std::uint8_t* d = out.At(x, y);
      for (int c = 0; c < 3; ++c) {
        int s = 0, plain = 0;
        for (auto* q : p) {
          s += q[c] * q[3];
          plain += q[c];
        }
        // Adding half the divisor rounds to nearest. One opaque white texel among three clear ones
        // stays white, with alpha 64.
        d[c] = static_cast<std::uint8_t>(a > 0 ? (s + a / 2) / a : (plain + 2) / 4);
      }
      d[3] = static_cast<std::uint8_t>((a + 2) / 4);
    }
  return out;
}

RgbaImage TextureLevels::Level(const RgbaImage& image, int level) {
  // Always halves at least once, so `level` must be 1 or more.
  RgbaImage current = Halve(image);
  for (int k = 1; k < level; ++k) current = Halve(current);
  return current;
}

float TextureLevels::Octaves(const Texture& texture, float targetArea, float uvArea) {
  const float texel = uvArea * static_cast<float>(texture.width()) * static_cast<float>(texture.height());
  if (targetArea < 1e-4f || texel < 1e-6f) return 0;
  // Halving the logarithm turns an area ratio into a linear one: a 256x256 texture on 64x64 pixels
  // gives log2(16) / 2 = 2.
  return 0.5f * std::log2(texel / targetArea);
}

int TextureLevels::Smaller(const Texture& texture, float octaves) {
  if (!texture.scalable() || texture.filter() == TextureFilter::Nearest || octaves < 1.0f) return 0;
  int maxLevel = 0;
  for (int s = std::max(texture.width(), texture.height()); s > 1; s /= 2) ++maxLevel;
  // Truncation picks the larger copy, so 2.7 octaves use level 2.
  return std::min(static_cast<int>(octaves), maxLevel);
}

}  // namespace engine
