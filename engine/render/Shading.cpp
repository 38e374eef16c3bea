/*
 * Turns a base colour, a normal and a view direction into one final colour. Emissive and unlit
 * materials return early; the rest sum ambient, diffuse, rim and highlight terms from the shared
 * light settings, clamped per channel. Alpha passes through unchanged.
 */
#include "engine/render/Shading.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

Color Shading::Shade(const Material& material, const Color& base, Vec3 n, Vec3 view) {
  if (material.emission()) {
    // Bright and flat, with a faint darkening at grazing angles so the shape still reads.
    float k = material.emissionBoost();
    float facing = std::fabs(Dot(n, view));
    float edge = 0.9f + 0.1f * facing;
    return {std::min(1.0f, base.r * k * edge), std::min(1.0f, base.g * k * edge),
            std::min(1.0f, base.b * k * edge), base.a};
  }
  if (material.shading() == ShadingModel::Unlit) return base;

  const LightSettings& L = light_;
  Vec3 toLight = -L.direction;
  // Remaps the normal's y from -1..1 to 0..1: a surface facing up gets 1 (all sky), a wall 0.5,
  // one facing down 0 (all ground).
  float up = n.y * 0.5f + 0.5f;
  Color amb = Lerp(L.ground, L.sky, up);
  float lambert = std::max(0.0f, Dot(n, toLight)) * L.diffuse;
  Vec3 toEye = -view;
  float nv = std::clamp(Dot(n, toEye), 0.0f, 1.0f);
  float rim = material.rim() * std::pow(1.0f - nv, 3.0f) * (0.4f + 0.6f * up);
  Vec3 h = (toLight + toEye).Normalized();
  float highlight = material.specular() > 0
                   ? material.specular() * std::pow(std::max(0.0f, Dot(n, h)), material.glossiness())
                   : 0.0f;
  // The base tints only ambient and diffuse; rim and highlight are added afterwards, so they show
  // even on black.
  auto ch = [&](float b, float a, float l, float r) {
    return std::clamp(b * (a + lambert * l) + rim * r + highlight * l, 0.0f, 1.0f);
  };
  return {ch(base.r, amb.r, L.light.r, L.rimColor.r), ch(base.g, amb.g, L.light.g, L.rimColor.g),
          ch(base.b, amb.b, L.light.b, L.rimColor.b), base.a};
}

}  // namespace engine
