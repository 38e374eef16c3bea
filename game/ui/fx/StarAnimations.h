#pragma once
// A twinkling star: it sits at a random point inside its parent, fades in and out, then hops
// to another point, again and again.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"

namespace loom {

class StarAnimations : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::BoxTransform> parentRect;
  engine::Ref<engine::BoxTransform> childRect;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

 protected:
  void Started() override;
  void Destroyed() override;

 private:
  void PlaceRandomly();
  void Cycle();

  engine::TweenHandle cycle_;
};

}  // namespace loom
