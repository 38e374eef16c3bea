/*
 * Moves one cursor between named clips, by trigger or when a clip ends. Advance lets at most one
 * waiting trigger act, then steps the cursor and follows end transitions with the time left over.
 * Each change of state goes through Enter, which raises generation_, so Advance can tell that an
 * event handler switched states during its step. current_ is an index into states_, which only
 * grows, so it stays valid.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::AddState(std::string name, ClipPtr clip, float speed) {
  if (defaultState_.empty()) defaultState_ = name;
  int i = Find(name);
  // A repeated name is replaced in place, which keeps the index current_ may hold. If that state
  // is playing, the cursor stays on the old clip until the state is entered again.
  if (i >= 0) {
    states_[i].clip = std::move(clip);
    states_[i].speed = speed;
    return;
  }
  states_.push_back({std::move(name), std::move(clip), speed});
}

void Animator::AddState(std::string name, AnimationClip clip, float speed) {
  AddState(std::move(name), std::make_shared<const AnimationClip>(std::move(clip)), speed);
}

void Animator::AddTransition(std::string from, std::string to, std::string trigger) {
  transitions_.push_back({std::move(from), std::move(to), std::move(trigger)});
}

int Animator::Find(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Fire(std::string_view name) { triggers_.emplace(name); }

void Animator::ClearTrigger(std::string_view name) {
  if (auto it = triggers_.find(name); it != triggers_.end()) triggers_.erase(it);
}

bool Animator::HasTrigger(std::string_view name) const { return triggers_.find(name) != triggers_.end(); }

const std::string& Animator::currentState() const {
  static const std::string none;
  return current_ >= 0 ? states_[current_].name : none;
}

bool Animator::Play(std::string_view state, float progress) {
  int i = Find(state);
  if (i < 0) {
    Log::Warning("Animator on '" + node()->name() + "': no state '" + std::string(state) + "'");
    return false;
  }
  Enter(i, progress);
  return true;
}

void Animator::Enter(int state, float progress) {
  ++generation_;
  current_ = state;
  const ClipPtr& clip = states_[state].clip;
  // progress is a share of the length: 0.25 of a 2 s clip starts at 0.5 s.
  cursor_.Start(clip, clip ? progress * clip->length() : 0);
  cursor_.Apply(*node());
}

// The order of AddTransition decides between several set triggers, not the order of firing. A
// trigger that no usable transition wants stays set.
bool Animator::TakeTriggerTransition() {
  if (triggers_.empty()) return false;
  const std::string& cur = currentState();
  for (const Transition& t : transitions_) {
    if (t.trigger.empty() || !(t.from.empty() || t.from == cur)) continue;
    auto it = triggers_.find(t.trigger);
    if (it == triggers_.end()) continue;
    int to = Find(t.to);
    if (to < 0) continue;
    triggers_.erase(it);
    Enter(to);
    return true;
  }
  return false;
}

const Animator::Transition* Animator::ExitTransition() const {
  const std::string& cur = currentState();
  for (const Transition& t : transitions_)
    if (t.trigger.empty() && t.from == cur && Find(t.to) >= 0) return &t;
  // Transitions from any state come second and skip the current state, which would otherwise
  // restart itself at each end.
  for (const Transition& t : transitions_)
    if (t.trigger.empty() && t.from.empty() && t.to != cur && Find(t.to) >= 0) return &t;
  return nullptr;
}

void Animator::Enabled() {
  int i = Find(defaultState_);
  if (i < 0 && !states_.empty()) i = 0;
  if (i >= 0) Enter(i);
}

void Animator::Update() { Advance(realTime_ ? Time::realDelta() : Time::delta()); }

void Animator::Advance(float dt) {
  if (current_ < 0) {
    // States added after the animator was enabled: start the default one now.
    if (states_.empty()) return;
    Enabled();
  }
  TakeTriggerTransition();
  // A chain of states that end at once (zero-length clips) cannot spin forever.
  for (int hop = 0; hop < 16; ++hop) {
    float step = dt * speed_ * states_[current_].speed;
    if (step <= 0 || cursor_.finished()) return;
    const Transition* exit = ExitTransition();
    std::uint64_t gen = generation_;
    const AnimationClip* clip = cursor_.clip();
    float left = cursor_.Advance(step, *node(), exit != nullptr, [&](const AnimEvent& e) {
      ClipCursor::Dispatch(*node(), e, *clip);
      return generation_ == gen && speed_ > 0 && IsUpdating();
    });
    // A negative result means the clip has not ended or a handler cut the step short, so no time
    // carries over.
    if (generation_ != gen || left < 0 || !exit) return;
    // The clip ended: move on, carrying the time left over (in the next state's clock).
    float rate = speed_ * states_[current_].speed;
    Enter(Find(exit->to));
    // Clip seconds go back to animator seconds: 0.2 left at rate 2 gives 0.1, which the next hop
    // scales by the new state's speed.
    dt = rate > 0 ? left / rate : 0;
  }
}

}  // namespace engine
