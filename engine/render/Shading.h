#pragma once
// The CPU lighting of lit meshes, per vertex: a hemisphere ambient (sky above, ground below),
// Lambert diffuse from one fixed key light, a rim light where the surface turns away from the
// viewer, and a Blinn highlight. The light is the same for the whole game (set once).
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Material;

struct LightSettings {
  Vec3 direction = Vec3{0.45f, -0.8f, 0.5f}.Normalized();  // the way it travels: from the upper left, in front
  Color light{1.0f, 0.97f, 0.92f, 1};
  Color sky{0.62f, 0.66f, 0.78f, 1};     // ambient from above
  Color ground{0.34f, 0.30f, 0.34f, 1};  // ambient from below
  float diffuse = 0.62f;
  Color rimColor{1, 1, 1, 1};
};

class Shading {
 public:
  static const LightSettings& light() { return light_; }
  static void SetLight(const LightSettings& l) {
    light_ = l;
    ++lightVersion_;
  }
  static void ResetLight() { SetLight({}); }
  // Moves with every SetLight: what was shaded under an older light is stale.
  static std::uint64_t lightVersion() { return lightVersion_; }

  // The colour of a surface point: `base` is the material colour × the vertex colour,
  // `normal` the world normal (unit), `view` the direction the camera looks (unit).
  static Color Shade(const Material& material, const Color& base, Vec3 normal, Vec3 view);

 private:
  static inline LightSettings light_{};
  static inline std::uint64_t lightVersion_ = 1;
};

}  // namespace engine
