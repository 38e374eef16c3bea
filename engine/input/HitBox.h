#pragma once
// A box that rays can hit (taps on tiles and pieces): `center` and `size` in its node's space,
// so it turns and scales with the node. Only enabled colliders on active nodes are hit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class HitBox : public Component {
 public:
  static const std::vector<HitBox*>& all();

  Vec3 center() const { return center_; }
  void SetCenter(Vec3 c) { center_ = c; }
  Vec3 size() const { return size_; }
  void SetSize(Vec3 s) { size_ = s; }

  // Where the ray first meets the box: true with the distance along the ray (world units)
  // and the world point. A ray starting inside hits at distance 0.
  bool Intersect(const Ray& ray, float& distance, Vec3& point, float maxDistance = 1e30f) const;

 protected:
  void Enabled() override;
  void Disabled() override;

 private:
  Vec3 center_;
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
