#pragma once
// Clips the elements below its node to its rect (a scroll view's viewport): they draw only
// inside it and take no taps outside it. Rotated rects clip to their screen bounds.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class BoxTransform;

class ClipArea : public Component {
 public:
  // The clip rectangle in drawable pixels.
  Rect ClipRect() const;
};

}  // namespace engine
