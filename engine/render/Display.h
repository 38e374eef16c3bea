#pragma once
// Base of everything a world camera draws (sprites, meshes, lines, particles, world text).
// A display registers itself while it is enabled on an active node; each camera asks every
// registered display on a layer it draws to add its triangles to the camera's RenderQueue.
//
// Order: displays draw by drawLayer (ascending: a higher layer always draws above), then
// back to front by view depth, then by drawOrder (ascending) where depths tie, then in the
// order they were added. Subclasses that override Enabled or Disabled call these first.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RenderQueue;

class Display : public Component {
 public:
  static const std::vector<Display*>& all();

  int drawLayer() const { return drawLayer_; }
  void SetDrawLayer(int layer) { drawLayer_ = layer; }
  int drawOrder() const { return drawOrder_; }
  void SetDrawOrder(int order) { drawOrder_ = order; }

  // Adds this display's triangles for the queue's camera.
  virtual void Collect(RenderQueue& queue) = 0;

 protected:
  void Enabled() override;
  void Disabled() override;

 private:
  int drawLayer_ = 0;
  int drawOrder_ = 0;
};

}  // namespace engine
