#pragma once
// Components: behaviour attached to a node, with the lifecycle hooks of docs/engine.md.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Node;
class Transform;
// The routine library's (engine/routine/Routine.h): include it to start routines.
class Routine;
class RoutineHandle;

// One entry of a class's table of named operations (for delayed calls and animation events).
template <class T>
struct Operation {
  const char* name;
  void (T::*fn)();
};

// Looks `name` up in `table` and calls it on `self`; false when the name is not there.
template <class T, std::size_t N>
bool CallFromTable(T* self, const Operation<T> (&table)[N], std::string_view name) {
  for (const auto& op : table)
    if (name == op.name) {
      (self->*op.fn)();
      return true;
    }
  return false;
}

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node* node() const { return node_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsUpdating() const;

  template <class T> T* Get() const;
  template <class T> T* GetBelow(bool includeInactive = false) const;
  template <class T> T* GetAbove(bool includeInactive = false) const;

  // Timed routines owned by this component: they stop when this component's node is
  // deactivated or destroyed, or by handle; disabling only the component does not stop them.
  // The routine runs at once up to its first wait. These and the delayed calls below are
  // defined by the routine library (engine/routine), which links core, not the reverse.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Delayed calls of a named operation (see CallOperation), in game time. They go on while
  // the node is inactive and end when cancelled or when the component is destroyed.
  void CallLater(std::string_view operation, float delay);
  void CallRepeating(std::string_view operation, float delay, float interval);
  void CancelCalls(std::string_view operation);
  void CancelCalls();
  bool IsCallPending(std::string_view operation) const;
  bool IsCallPending() const;

  // Runs a named operation of this component; returns false when it has none of that name.
  // Classes expose their operations by overriding this with a CallFromTable table.
  virtual bool CallOperation(std::string_view name);

  // Sent to every live component.
  virtual void AppFocused(bool /*focused*/) {}
  virtual void AppPaused(bool /*paused*/) {}
  virtual void AppQuitting() {}

 protected:
  virtual void Created() {}
  virtual void Enabled() {}
  virtual void Started() {}
  virtual void Update() {}
  virtual void AfterUpdate() {}
  virtual void Disabled() {}
  virtual void Destroyed() {}

 private:
  friend class Node;
  friend class World;
  void RunCreated();
  void RunEnabled();
  void RunDisabled();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledRan_ = false;   // Enabled ran without a matching Disabled
  bool isTransform_ = false;
  std::uint64_t addedFrame_ = 0;
  std::size_t slot_ = kNoSlot;  // its index in the world's list of components
  static constexpr std::size_t kNoSlot = ~std::size_t{0};
};

// Destroys a node (with its subtree) or a component at the end of the frame; until then it
// stays in place. Safe to call twice and on null.
void Destroy(Object* object);
// Destroys after `delay` seconds of game time.
void Destroy(Object* object, float delay);

}  // namespace engine
