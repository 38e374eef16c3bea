/*
 * Runs a component's enable and disable hooks so that Created comes once, before the first
 * Enabled, and each Disabled answers an earlier Enabled. Flags carry this state between calls, and
 * World takes over deferred starts and destruction.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() { World::ComponentStopped(*this); }

Transform& Component::transform() const { return node_->transform(); }

bool Component::IsUpdating() const {
  return enabled_ && node_ && node_->shownInTree();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!node_ || !node_->shownInTree()) return;
  if (on) {
    // During construction the hooks do not run here; the component is handed to World as pending.
    if (World::Get().constructing()) {
      World::Get().AddPending(this);
      return;
    }
    RunCreated();
    RunEnabled();
  } else {
    RunDisabled();
  }
}

void Component::RunCreated() {
  if (created_) return;
  created_ = true;
  Created();
}

void Component::RunEnabled() {
  // Created may have called SetEnabled(false), so the conditions are checked again before Enabled
  // runs.
  if (enabledRan_ || !enabled_ || !node_->shownInTree() || IsDestroying()) return;
  enabledRan_ = true;
  Enabled();
}

void Component::RunDisabled() {
  if (!enabledRan_) return;
  enabledRan_ = false;
  Disabled();
}

bool Component::CallOperation(std::string_view) { return false; }

void Destroy(Object* object) {
  if (object) World::Get().QueueDestroy(object);
}

void Destroy(Object* object, float delay) {
  if (object) World::Get().QueueDestroy(object, delay);
}

}  // namespace engine
