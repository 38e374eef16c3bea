#pragma once
// Transparency and interaction for a whole subtree: its alpha multiplies into the alpha of
// every element below (and with the groups above it unless it ignores them); a group that is
// not interactable makes the buttons below it inert; one that does not block raycasts lets
// taps through its elements to whatever lies beneath.
#include "engine/core/Component.h"

namespace engine {

class Node;

class UiGroup : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksTaps() const { return blocksTaps_; }
  void SetBlocksTaps(bool on) { blocksTaps_ = on; }
  bool ignoresParents() const { return ignoreParent_; }
  void SetIgnoresParents(bool on) { ignoreParent_ = on; }

  // What the groups at and above `node` make of it (enabled groups only).
  static float AlphaAt(const Node* node);
  static bool InteractableAt(const Node* node);
  static bool BlocksTapsAt(const Node* node);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksTaps_ = true;
  bool ignoreParent_ = false;
};

}  // namespace engine
