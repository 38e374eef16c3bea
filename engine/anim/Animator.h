#pragma once
// A state machine of clips on its node. Each named state plays a clip (at its own speed);
// transitions go from a state (or from any state) to another when a trigger is set, or when the
// state's clip reaches its end. Triggers stay set until a transition takes them or they are
// reset. The animator's speed multiplies every state's; 0 pauses and holds the pose. Enabling
// it starts the default state from the beginning. Clip events call named operations on the
// node's components once each time their time is crossed. Runs in game time unless told to
// use real time.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipCursor.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  // The first state added is the default unless another is named.
  void AddState(std::string name, ClipPtr clip, float speed = 1);
  void AddState(std::string name, AnimationClip clip, float speed = 1);
  void SetDefaultState(std::string name) { defaultState_ = std::move(name); }
  const std::string& defaultState() const { return defaultState_; }
  bool HasState(std::string_view name) const { return Find(name) >= 0; }

  // `from` empty: from any state. With an empty trigger the transition is taken when the
  // state's clip ends (a looping clip then ends after one pass).
  void AddTransition(std::string from, std::string to, std::string trigger);
  void AddEndTransition(std::string from, std::string to) { AddTransition(std::move(from), std::move(to), {}); }

  void Fire(std::string_view name);
  void ClearTrigger(std::string_view name);
  bool HasTrigger(std::string_view name) const;

  // Jumps to a state (from the start, or at a share of its clip); false for an unknown state.
  bool Play(std::string_view state, float progress = 0);

  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s < 0 ? 0 : s; }
  void SetUseRealTime(bool on) { realTime_ = on; }

  const std::string& currentState() const;
  bool IsInState(std::string_view name) const { return currentState() == name; }
  // Seconds into the current state's clip, and the same over its length (passes included).
  float stateTime() const { return cursor_.time(); }
  float progress() const { return cursor_.progress(); }
  // The current state's clip ended and no transition led on.
  bool stateFinished() const { return cursor_.finished(); }

  // Advances by `dt` seconds of the animator's clock (Update passes the frame's delta).
  void Advance(float dt);

 protected:
  void Enabled() override;
  void Update() override;

 private:
  struct State {
    std::string name;
    ClipPtr clip;
    float speed = 1;
  };
  struct Transition {
    std::string from, to, trigger;
  };

  int Find(std::string_view name) const;
  void Enter(int state, float progress = 0);
  bool TakeTriggerTransition();
  const Transition* ExitTransition() const;

  std::vector<State> states_;
  std::vector<Transition> transitions_;
  std::set<std::string, std::less<>> triggers_;
  std::string defaultState_;
  int current_ = -1;
  ClipCursor cursor_;
  float speed_ = 1;
  bool realTime_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
