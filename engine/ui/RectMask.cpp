/*
 * Gives the clip area as the upright screen box around the node's rect.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectMask::ClipRect() const {
  auto* rt = node()->transformAs<RectTransform>();
  return rt ? rt->ScreenBounds() : Rect{};
}

}  // namespace engine
