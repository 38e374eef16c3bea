/*
 * Fills one pooled tween record with the accessors and the packed end value, then returns a handle
 * made from its id.
 */
#include "engine/tween/TweenValue.h"

#include "engine/tween/TweenPool.h"

namespace engine {

Tween MakeValueTween(Object* target, int dims, bool rotation, std::function<void(float*)> get,
                     std::function<void(const float*)> set, const float* value, float duration) {
  auto& pool = TweenPool::Get();
  TweenId id = pool.Create(target, rotation ? TweenShape::Slerp : TweenShape::Lerp,
                           TweenChannel::Custom, rotation ? 4 : dims, duration);
  TweenData& d = pool.At(id.index);
  d.get = std::move(get);
  d.set = std::move(set);
  // Four floats are copied whatever dims is, so value must point at four even for a one-float
  // tween.
  for (int i = 0; i < 4; ++i) d.given[i] = value[i];
  return Tween(id);
}

}  // namespace engine
