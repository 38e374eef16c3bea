/*
 * Finds which enabled HitBoxes a ray meets, nearest first, by filtering HitBox::all() by layer and
 * sorting the results.
 */
#include "engine/input/RayCasts.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/input/HitBox.h"

namespace engine {

std::vector<RayHit> RayCasts::All(const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  std::vector<RayHit> hits;
  for (HitBox* c : HitBox::all()) {
    int layer = c->node()->layer();
    if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) continue;
    RayHit h;
    if (c->Intersect(ray, h.distance, h.point, maxDistance)) {
      h.box = c;
      h.node = c->node();
      hits.push_back(h);
    }
  }
  // Boxes at equal distance keep the order in which they were enabled, so ties resolve the same
  // way each time.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  return hits;
}

bool RayCasts::Nearest(const Ray& ray, RayHit& hit, float maxDistance, std::uint32_t layerMask) {
  // Tests and sorts every candidate even though only the first is kept.
  auto hits = All(ray, maxDistance, layerMask);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

}  // namespace engine
