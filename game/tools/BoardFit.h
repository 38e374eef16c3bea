#pragma once
// Keeps a world object centred in, and scaled to fit, the screen rectangle of a UI node, so
// the authoring scene's pixel board sits in the gap its cards leave on every screen size.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/BoxTransform.h"

namespace loom {

class BoardFit : public engine::Component {
 public:
  engine::Ref<engine::BoxTransform> area;
  engine::Vec2 contentSize{32, 32};  // world units at scale 1
  float margin = 0.94f;              // share of the area the content may take

  void Fit();

 protected:
  void AfterUpdate() override { Fit(); }
};

}  // namespace loom
