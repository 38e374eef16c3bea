#pragma once
// Base of everything a world camera draws (sprites, meshes, lines, particles, world text).
// A display registers itself while it is enabled on an active node; each camera asks every
// registered display on a layer it draws to add its triangles to the camera's RenderQueue.
//
// Order: displays draw by sortingLayer (ascending: a higher layer always draws above), then
// back to front by view depth, then by sortingOrder (ascending) where depths tie, then in the
// order they were added. Subclasses that override Enabled or Disabled call these first.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RenderQueue;

class Display : public Component {
 public:
  static const std::vector<Display*>& all();

  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Adds this display's triangles for the queue's camera.
  virtual void Collect(RenderQueue& queue) = 0;

 protected:
  void Enabled() override;
  void Disabled() override;

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
