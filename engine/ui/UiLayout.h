#pragma once
// Base of layout components (the grid): they place their node's children and may size their
// own rect. A layout is rebuilt before drawing (and in each canvas's late update) whenever it
// was marked dirty or what it depends on moved: its rect's size or pivot, or the list and
// activation of its children. Parents are rebuilt before their children.
#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class Node;
class BoxTransform;

class UiLayout : public Component {
 public:
  void SetDirty() { dirty_ = true; }
  BoxTransform* boxTransform() const;

  // Rebuilds every layout in the active subtree that needs it, top down.
  static void RebuildUnder(Node* root);
  // The same, rebuilding every layout whether it looks dirty or not.
  static void ForceRebuild(Node* root);

 protected:
  virtual void RebuildLayout() = 0;
  void Enabled() override { dirty_ = true; }
  void Disabled() override { dirty_ = true; }

 private:
  std::uint64_t Signature() const;
  static void Rebuild(Node* root, bool force);
  bool dirty_ = true;
  std::uint64_t signature_ = 0;
};

}  // namespace engine
