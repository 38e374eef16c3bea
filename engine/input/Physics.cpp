/*
 * Casts a ray against the BoxCollider list, filtered by layer and sorted by distance.
 */
#include "engine/input/Physics.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/input/BoxCollider.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  std::vector<RaycastHit> hits;
  for (BoxCollider* c : BoxCollider::all()) {
    int layer = c->node()->layer();
    // The range check comes first because shifting a 32-bit mask by 32 or more is undefined. A
    // mask of 5 (binary 101) admits layers 0 and 2.
    if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) continue;
    RaycastHit h;
    if (c->Raycast(ray, h.distance, h.point, maxDistance)) {
      h.collider = c;
      h.node = c->node();
      hits.push_back(h);
    }
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask) {
  auto hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return false;
  // On a miss the caller's hit is left untouched.
  hit = hits.front();
  return true;
}

}  // namespace engine
