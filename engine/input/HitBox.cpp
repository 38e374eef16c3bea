/*
 * Keeps the shared list of enabled boxes, in the order they were enabled, and tests a world ray
 * against one of them by moving the ray into the box's own space.
 */
#include "engine/input/HitBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<HitBox*>& Registry() {
  static std::vector<HitBox*> colliders;
  return colliders;
}
}  // namespace

const std::vector<HitBox*>& HitBox::all() { return Registry(); }
void HitBox::Enabled() { Registry().push_back(this); }
void HitBox::Disabled() { std::erase(Registry(), this); }

bool HitBox::Intersect(const Ray& ray, float& distance, Vec3& point, float maxDistance) const {
  // Slab test in the node's space; distances are measured back in the world.
  const Mat4& l2w = transform().localToWorld();
  const Mat4 w2l = l2w.Inverse();
  Vec3 o = w2l.ApplyToPoint(ray.origin);
  Vec3 d = w2l.ApplyToVector(ray.direction);
  Vec3 lo = center_ - size_ * 0.5f, hi = center_ + size_ * 0.5f;
  // Starting at 0 rejects boxes behind the origin and makes a start inside the box hit at 0.
  float tmin = 0, tmax = 1e30f;
  const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
  const float la[3] = {lo.x, lo.y, lo.z}, ha[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab would divide by almost zero; it misses if it starts outside,
    // otherwise this axis sets no limit.
    if (std::fabs(da[i]) < 1e-12f) {
      if (oa[i] < la[i] || oa[i] > ha[i]) return false;
      continue;
    }
    float t1 = (la[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
    if (t1 > t2) std::swap(t1, t2);
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  Vec3 local = o + d * tmin;
  point = l2w.ApplyToPoint(local);
  // This equals a world length only when the ray's direction has unit length.
  distance = Dot(point - ray.origin, ray.direction);
  return distance <= maxDistance;
}

}  // namespace engine
