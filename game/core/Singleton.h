#pragma once
// The long-lived managers' rule: the first instance claims the static slot and is kept across
// scene loads; a duplicate built by a later scene destroys its own node.
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace loom {

template <class T>
bool ClaimSingleton(T*& slot, T* self, bool keepAcrossLoads = true) {
  if (slot && slot != self) {
    engine::Destroy(self->node());
    return false;
  }
  slot = self;
  if (keepAcrossLoads) engine::Scenes::KeepAcrossLoads(self->node());
  return true;
}

template <class T>
void ReleaseSingleton(T*& slot, T* self) {
  if (slot == self) slot = nullptr;
}

}  // namespace loom
