#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/routine/DelayedCalls.h"

namespace engine {

Component::~Component() {
  for (auto& r : routines_) r.Stop();
}

Transform& Component::transform() const { return node_->transform(); }

bool Component::IsUpdating() const {
  return enabled_ && node_ && node_->shownInTree();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!node_ || !node_->shownInTree()) return;
  if (on) {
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
  if (enabledRan_ || !enabled_ || !node_->shownInTree() || IsDestroying()) return;
  enabledRan_ = true;
  Enabled();
}

void Component::RunDisabled() {
  if (!enabledRan_) return;
  enabledRan_ = false;
  Disabled();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  std::erase_if(routines_, [](const RoutineHandle& h) { return !h.IsRunning(); });
  RoutineHandle h = Routines::Start(std::move(routine), this);
  if (h.IsRunning()) routines_.push_back(h);
  return h;
}

void Component::StopRoutine(const RoutineHandle& handle) {
  RoutineHandle h = handle;
  h.Stop();
}

void Component::StopAllRoutines() {
  auto all = std::move(routines_);
  routines_.clear();
  for (auto& r : all) r.Stop();
}

void Component::CallLater(std::string_view operation, float delay) {
  DelayedCalls::Add(this, operation, delay, -1);
}
void Component::CallRepeating(std::string_view operation, float delay, float interval) {
  DelayedCalls::Add(this, operation, delay, interval);
}
void Component::CancelCalls(std::string_view operation) { DelayedCalls::Cancel(this, operation); }
void Component::CancelCalls() { DelayedCalls::CancelAll(this); }
bool Component::IsCallPending(std::string_view operation) const {
  return DelayedCalls::IsPending(this, operation);
}
bool Component::IsCallPending() const { return DelayedCalls::IsPending(this); }

bool Component::CallOperation(std::string_view) { return false; }

void Destroy(Object* object) {
  if (object) World::Get().QueueDestroy(object);
}

void Destroy(Object* object, float delay) {
  if (object) World::Get().QueueDestroy(object, delay);
}

}  // namespace engine
