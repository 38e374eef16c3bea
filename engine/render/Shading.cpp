/*
 * Computes the lit colour of a surface point from a material, the shared light settings, the
 * normal and the view direction. Emissive materials and unlit ones return early; the others sum
 * ambient, diffuse, rim and highlight per channel. The highlight's power comes from a small cache
 * of tables shared by all calls.
 */
#include "engine/render/Shading.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {
namespace {

// x^glossiness for x in 0..1 from a table with linear steps, so shading a vertex costs no pow.
// Materials share a handful of glossiness values; the last few tables stay.
class PowerTable {
 public:
  // Looks for an exact match of the exponent, else refills the four tables in turn. A later miss
  // may overwrite the returned table, so use it at once as Shade does. Nothing here locks, so
  // calls must not overlap between threads.
  static const PowerTable& For(float exponent) {
    static std::array<PowerTable, 4> tables;
    static std::size_t next = 0;
    for (const PowerTable& t : tables)
      if (t.ready_ && t.exponent_ == exponent) return t;
    PowerTable& t = tables[next];
    next = (next + 1) % tables.size();
    t.Fill(exponent);
    return t;
  }
  float operator()(float x) const {
    if (x <= 0) return exponent_ > 0 ? 0.0f : 1.0f;
    // Keeps i at 511 or less, so that values_[i + 1] stays inside the 513 entries. For x = 0.3, f
    // is 153.6 and the result lies 0.6 of the way from entry 153 to 154.
    if (x >= 1) return 1.0f;
    const float f = x * kSteps;
    const int i = static_cast<int>(f);
    return values_[i] + (values_[i + 1] - values_[i]) * (f - static_cast<float>(i));
  }

 private:
  static constexpr int kSteps = 512;
  void Fill(float exponent) {
    exponent_ = exponent;
    for (int i = 0; i <= kSteps; ++i)
      values_[static_cast<std::size_t>(i)] = std::pow(static_cast<float>(i) / kSteps, exponent);
    ready_ = true;
  }
  std::array<float, kSteps + 1> values_{};
  float exponent_ = 0;
  bool ready_ = false;
};

}  // namespace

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
  // Maps n.y from -1..1 to 0..1: a normal pointing up takes the sky colour, one pointing down the
  // ground colour.
  float up = n.y * 0.5f + 0.5f;
  Color amb = Lerp(L.ground, L.sky, up);
  float lambert = std::max(0.0f, Dot(n, toLight)) * L.diffuse;
  Vec3 toEye = -view;
  float nv = std::clamp(Dot(n, toEye), 0.0f, 1.0f);
  const float away = 1.0f - nv;
  // The cube keeps the rim near the silhouette: nv = 0.5 leaves only 0.125 of it.
  float rim = material.rim() * away * away * away * (0.4f + 0.6f * up);
  float highlight = 0;
  if (material.specular() > 0) {
    Vec3 h = (toLight + toEye).Normalized();
    highlight = material.specular() * PowerTable::For(material.glossiness())(Dot(n, h));
  }
  auto ch = [&](float b, float a, float l, float r) {
    // Ambient and diffuse are tinted by the base colour; rim and highlight are added on top, so
    // they show on black surfaces too.
    return std::clamp(b * (a + lambert * l) + rim * r + highlight * l, 0.0f, 1.0f);
  };
  return {ch(base.r, amb.r, L.light.r, L.rimColor.r), ch(base.g, amb.g, L.light.g, L.rimColor.g),
          ch(base.b, amb.b, L.light.b, L.rimColor.b), base.a};
}

}  // namespace engine
