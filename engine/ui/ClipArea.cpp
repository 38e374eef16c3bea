/*
 * Uses the node's screen bounds as the clip rectangle, or a default Rect when it has no
 * RectTransform.
 */
#include "engine/ui/ClipArea.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Rect ClipArea::ClipRect() const {
  auto* rt = node()->transformAs<RectTransform>();
  return rt ? rt->ScreenBounds() : Rect{};
}

}  // namespace engine
