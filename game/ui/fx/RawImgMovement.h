#pragma once
// Scrolls a raw image's texture rectangle by (x, y) texture units per second: an endless
// moving pattern behind a panel.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RawImage.h"

namespace loom {

class RawImgMovement : public engine::Component {
 public:
  float x = 0;
  float y = 0;
  // The image to scroll; the element's own raw image when not set.
  engine::Ref<engine::RawImage> img;

 protected:
  void Update() override;
};

}  // namespace loom
