#pragma once
// Ray casts against the box colliders of the scene.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

class HitBox;
class Node;

struct RayHit {
  HitBox* box = nullptr;
  Node* node = nullptr;
  Vec3 point;
  float distance = 0;
};

class RayCasts {
 public:
  // The nearest hit within maxDistance among colliders on the layers of `layerMask`.
  static bool Nearest(const Ray& ray, RayHit& hit, float maxDistance = 1e30f,
                      std::uint32_t layerMask = 0xFFFFFFFFu);
  // Every hit, nearest first.
  static std::vector<RayHit> All(const Ray& ray, float maxDistance = 1e30f,
                                            std::uint32_t layerMask = 0xFFFFFFFFu);
};

}  // namespace engine
