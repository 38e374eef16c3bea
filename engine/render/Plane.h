#pragma once
// An infinite plane: the points p with Dot(normal, p) + distance = 0.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Plane() = default;
  Plane(Vec3 inNormal, Vec3 point) : normal(inNormal.Normalized()), distance(-Dot(normal, point)) {}
  // The horizontal plane through height y (the ground of a TiltedView lies in y = 0).
  static Plane Horizontal(float y = 0) { return Plane({0, 1, 0}, {0, y, 0}); }

  float DistanceTo(Vec3 p) const { return Dot(normal, p) + distance; }
  // Where the ray meets the plane, ahead of its origin: true with `enter` its distance.
  // A ray parallel to the plane or pointing away misses (enter 0).
  bool Intersect(const Ray& ray, float& enter) const {
    float d = Dot(ray.direction, normal);
    enter = 0;
    if (std::fabs(d) < 1e-7f) return false;
    float t = -(Dot(ray.origin, normal) + distance) / d;
    if (t < 0) return false;
    enter = t;
    return true;
  }
};

}  // namespace engine
