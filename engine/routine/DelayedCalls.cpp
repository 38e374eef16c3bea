/*
 * Runs named operations on components after a delay, once or at intervals. Component's members put
 * their requests in one shared list, which the loop's stage walks in Advance, counting down game
 * time and calling the operation on the owner when the time is up. Cancelling only marks an entry;
 * Advance removes marked entries and those of dead owners after its walk.
 */
#include "engine/routine/DelayedCalls.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

struct Call {
  Component* owner;
  std::shared_ptr<Object::Life> life;
  std::string operation;
  float remaining;
  float interval;  // < 0: once
  std::uint64_t issuedFrame;
  bool cancelled = false;
};

std::vector<std::shared_ptr<Call>>& Calls() {
  static std::vector<std::shared_ptr<Call>> calls;
  return calls;
}

// Reads the shared life record and not the owner, since the bare owner pointer may outlive its
// component.
bool Live(const Call& c) { return !c.cancelled && c.life->alive; }

// The loop's delayed-call stage, installed with the first call.
void InstallOnce() {
  static const bool installed = [] {
    Loop::StageCalls calls;
    calls.advance = &DelayedCalls::Advance;
    calls.componentDestroyed = [](Component& c) { DelayedCalls::CancelAll(&c); };
    calls.clear = &DelayedCalls::Clear;
    Loop::InstallStage(Loop::Stage::DelayedCalls, calls);
    return true;
  }();
  (void)installed;
}

}  // namespace

// ---- Component's delayed-call members (declared in engine/core/Component.h) --------------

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

// ---- the scheduler ----------------------------------------------------------------------

void DelayedCalls::Add(Component* owner, std::string_view op, float delay, float interval) {
  if (!owner) return;
  InstallOnce();
  Calls().push_back(std::make_shared<Call>(
      Call{owner, owner->life(), std::string(op), delay, interval, Time::frames()}));
}

void DelayedCalls::Cancel(const Component* owner, std::string_view op) {
  // Marking leaves the vector's size alone, so an operation may cancel calls while Advance walks
  // the list.
  for (auto& c : Calls())
    if (c->owner == owner && c->operation == op) c->cancelled = true;
}

void DelayedCalls::CancelAll(const Component* owner) {
  for (auto& c : Calls())
    if (c->owner == owner) c->cancelled = true;
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view op) {
  return std::any_of(Calls().begin(), Calls().end(), [&](auto& c) {
    return c->owner == owner && c->operation == op && Live(*c);
  });
}

bool DelayedCalls::IsPending(const Component* owner) {
  return std::any_of(Calls().begin(), Calls().end(),
                     [&](auto& c) { return c->owner == owner && Live(*c); });
}

void DelayedCalls::Advance() {
  auto& calls = Calls();
  const auto frame = Time::frames();
  const float dt = Time::delta();
  // Operations may add calls during the walk; the count taken here leaves those for a later frame.
  const std::size_t n = calls.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The copied pointer keeps the entry alive when an added call makes the vector move its
    // storage.
    auto c = calls[i];
    // A call never runs in the frame that issued it, even with delay 0.
    if (!Live(*c) || c->issuedFrame >= frame) continue;
    c->remaining -= dt;
    if (c->remaining > 1e-6f) continue;
    // Overshoot counts towards the next turn: 0.1 s left, a 0.25 s frame and a 0.5 s interval give
    // -0.15, then 0.35. With a 0.05 s interval the sum is -0.1 and is raised to 0, dropping the
    // missed turns.
    if (c->interval >= 0) {
      // Repeating: at most once per frame, however short the interval.
      c->remaining = std::max(c->remaining + c->interval, 0.0f);
    } else {
      // Marked before the operation runs, so IsPending no longer counts this call inside it.
      c->cancelled = true;
    }
    if (!c->owner->CallOperation(c->operation)) {
      static std::set<std::string> warned;
      if (warned.insert(c->operation).second)
        Log::Warning("Delayed call: no operation named '" + c->operation + "'");
      // An unknown name ends a repeating call too.
      c->cancelled = true;
    }
  }
  std::erase_if(calls, [](auto& c) { return !Live(*c); });
}

void DelayedCalls::Clear() { Calls().clear(); }

}  // namespace engine
