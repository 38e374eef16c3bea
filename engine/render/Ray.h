#pragma once
// A half-line from `origin` along the unit vector `direction`.
#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
  Ray() = default;
  Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
  Vec3 At(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
