/*
 * Runs coroutines as routines that the frame loop resumes. Start takes the coroutine frame from a
 * Routine, lists a shared RoutineState for it in All() and runs it to its first wait. Each
 * co_await goes through await_transform, which records in that state what to wait for; Advance and
 * EndOfFrame read the record and resume the routine when it is due. The coroutine frame is
 * destroyed when the routine ends or is stopped, while handles may keep the state longer to answer
 * IsRunning.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineState.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<RoutineState>>& All() {
  static std::vector<std::shared_ptr<RoutineState>> all;
  return all;
}

// The life record is tested before the owner pointer is followed, since the component may be
// deleted by then. A hidden node counts as gone too, so hiding it ends the routine rather than
// pausing it.
bool OwnerGone(const RoutineState& s) {
  if (!s.ownerLife) return false;
  if (!s.ownerLife->alive) return true;
  Node* n = s.owner->node();
  return !n || !n->shownInTree();
}

// The frame stamp makes Advance skip this wait until a later frame: one issued in frame 10 is
// first examined in frame 11.
Routine::WaitAwaiter Suspend(RoutineState* s, RoutineState::Wait w) {
  s->wait = w;
  s->issuedFrame = Time::frames();
  return {s, false};
}

// The routines each component started with StartRoutine (nested ones are not listed: they stop
// at the next routine step once their owner is gone). Never freed, since components may be
// deleted during static destruction.
std::unordered_map<const Component*, std::vector<RoutineHandle>>& StartedBy() {
  static auto* started = new std::unordered_map<const Component*, std::vector<RoutineHandle>>;
  return *started;
}

void StopStarted(Component& owner) {
  auto& started = StartedBy();
  if (started.empty()) return;
  auto it = started.find(&owner);
  if (it == started.end()) return;
  // The list is taken out of the map before stopping, because destroying a coroutine frame runs
  // its locals' destructors, which may start or stop routines on this component.
  auto handles = std::move(it->second);
  started.erase(it);
  for (auto& h : handles) h.Stop();
}

// The loop's routine stage, installed with the first routine.
void InstallOnce() {
  static const bool installed = [] {
    Loop::StageCalls calls;
    calls.advance = &Routines::Advance;
    calls.frameEnd = &Routines::EndOfFrame;
    calls.componentStopped = &StopStarted;
    calls.clear = &Routines::StopAll;
    Loop::InstallStage(Loop::Stage::Routines, calls);
    return true;
  }();
  (void)installed;
}

}  // namespace

// ---- Component's routine members (declared in engine/core/Component.h) -------------------

RoutineHandle Component::StartRoutine(Routine routine) {
  auto& mine = StartedBy()[this];
  std::erase_if(mine, [](const RoutineHandle& h) { return !h.IsRunning(); });
  RoutineHandle h = Routines::Start(std::move(routine), this);
  // Looked up again, not through mine: Start has already run the routine's first part, which may
  // have called StopAllRoutines and erased the entry.
  if (h.IsRunning()) StartedBy()[this].push_back(h);
  return h;
}

void Component::StopRoutine(const RoutineHandle& handle) {
  RoutineHandle h = handle;
  h.Stop();
}

void Component::StopAllRoutines() { StopStarted(*this); }

bool RoutineHandle::IsRunning() const { return state_ && !state_->Finished(); }

void RoutineHandle::Stop() {
  if (state_) state_->Stop();
}

void RoutineState::Stop() {
  if (Finished()) return;
  stopped = true;
  // A coroutine cannot be destroyed while it executes. One that stops itself is only marked here,
  // and Resume destroys it once it suspends.
  if (!running && handle) {
    auto h = handle;
    handle = {};
    h.destroy();
  }
  condition = nullptr;
  other.reset();
}

void RoutineState::Resume() {
  if (Finished() || !handle) return;
  wait = Wait::None;
  running = true;
  handle.resume();
  running = false;
  if (handle && handle.done()) {
    done = true;
    auto h = handle;
    handle = {};
    h.destroy();
  } else if (stopped && handle) {
    auto h = handle;
    handle = {};
    h.destroy();
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// Rethrows to tell the exception types apart. On return the coroutine goes to its final suspend,
// so a routine that threw counts as done and those waiting for it go on.
void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Exception : ") + e.what());
  } catch (...) {
    Log::Error("Exception : unknown");
  }
}

Routine::WaitAwaiter Routine::promise_type::await_transform(WaitNextFrame) {
  return Suspend(state, RoutineState::Wait::Frame);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitGameSeconds w) {
  auto a = Suspend(state, RoutineState::Wait::GameTime);
  state->remaining = w.seconds;
  return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitRealtimeSeconds w) {
  auto a = Suspend(state, RoutineState::Wait::RealTime);
  state->remaining = w.seconds;
  return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitCondition w) {
  auto a = Suspend(state, RoutineState::Wait::Condition);
  state->condition = std::move(w.condition);
  // Calling an empty std::function throws; this turns it into a wait of one frame.
  if (!state->condition) state->condition = [] { return true; };
  return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(WaitFrameEnd) {
  return Suspend(state, RoutineState::Wait::FrameEnd);
}
Routine::WaitAwaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
  // Nothing to wait for: the awaiter is ready and the caller carries on without suspending.
  if (!other.IsRunning()) return {state, true};
  auto a = Suspend(state, RoutineState::Wait::Other);
  state->other = other.state();
  return a;
}
Routine::WaitAwaiter Routine::promise_type::await_transform(Routine&& nested) {
  RoutineHandle h = Routines::Start(std::move(nested), state->owner);
  return await_transform(h);
}

RoutineHandle Routines::Start(Routine routine, Component* owner) {
  auto h = routine.Release();
  if (!h) return {};
  InstallOnce();
  auto s = std::make_shared<RoutineState>();
  s->handle = h;
  // The promise holds a bare pointer, so the state must outlive the coroutine frame; All() keeps
  // it until it has finished.
  h.promise().state = s.get();
  if (owner) {
    s->owner = owner;
    s->ownerLife = owner->life();
    if (OwnerGone(*s)) {
      // A routine stops when its node goes inactive: one started on an inactive node never runs.
      Log::Warning("Routine not started: its node is inactive");
      s->Stop();
      return RoutineHandle(s);
    }
  }
  // Listed before it runs, so routines nested in it come later in the list. Advance therefore
  // reaches the outer one first, and it resumes the frame after the nested one ends.
  All().push_back(s);
  s->Resume();
  return RoutineHandle(s);
}

void Routines::Advance() {
  auto& all = All();
  const std::uint64_t frame = Time::frames();
  const float dt = Time::delta(), rdt = Time::realDelta();
  const std::size_t n = all.size();
  // Resumed code may append routines or empty the list through StopAll. Hence the count fixed
  // beforehand, the second bound and the copied shared_ptr, which keeps the state alive during
  // Resume.
  for (std::size_t i = 0; i < n && i < all.size(); ++i) {
    auto s = all[i];
    if (s->Finished()) continue;
    if (OwnerGone(*s)) {
      s->Stop();
      continue;
    }
    if (s->issuedFrame >= frame) continue;
    bool ready = false;
    switch (s->wait) {
      case RoutineState::Wait::None:
      case RoutineState::Wait::Frame: ready = true; break;
      case RoutineState::Wait::GameTime:
        s->remaining -= dt;
        // The tolerance absorbs rounding: 0.2 seconds at 0.05 a frame is over on the fourth step,
        // not the fifth.
        ready = s->remaining <= 1e-6f;
        break;
      case RoutineState::Wait::RealTime:
        s->remaining -= rdt;
        ready = s->remaining <= 1e-6f;
        break;
      case RoutineState::Wait::Condition: ready = s->condition(); break;
      case RoutineState::Wait::FrameEnd: ready = false; break;
      case RoutineState::Wait::Other: ready = !s->other || s->other->Finished(); break;
    }
    if (ready) {
      // Cleared before resuming, since the routine may record its next condition or routine to
      // wait for during Resume.
      s->condition = nullptr;
      s->other.reset();
      s->Resume();
    }
  }
  std::erase_if(all, [](const auto& s) { return s->Finished(); });
}

void Routines::EndOfFrame() {
  auto& all = All();
  const std::size_t n = all.size();
  for (std::size_t i = 0; i < n && i < all.size(); ++i) {
    auto s = all[i];
    // The frame stamp is not tested, so a wait issued earlier in this frame ends in it.
    if (s->Finished() || s->wait != RoutineState::Wait::FrameEnd) continue;
    if (OwnerGone(*s)) {
      s->Stop();
      continue;
    }
    s->Resume();
  }
}

void Routines::StopAll() {
  // Moved out first, so a routine started by a destructor during the stops joins the new list and
  // does not disturb this loop.
  auto all = std::move(All());
  All().clear();
  for (auto& s : all) s->Stop();
}

std::size_t Routines::RunningCount() {
  // Finished routines stay listed until the next Advance, so the list's size would count too many.
  return std::count_if(All().begin(), All().end(), [](const auto& s) { return !s->Finished(); });
}

}  // namespace engine
