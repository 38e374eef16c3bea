/*
 * Reads the clip rectangle from the node's transform on each call, caching nothing.
 */
#include "engine/ui/ClipArea.h"

#include "engine/core/Node.h"
#include "engine/ui/BoxTransform.h"

namespace engine {

Rect ClipArea::ClipRect() const {
  auto* rt = node()->transformAs<BoxTransform>();
  return rt ? rt->ScreenBounds() : Rect{};
}

}  // namespace engine
