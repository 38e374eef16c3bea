#pragma once
// The main loop. One Step is one frame:
//   time → input hooks → started / update → routines → tweens and delayed calls →
//   late update → draw hooks → end of frame (end-of-frame waits, destroys, scene loads).
// Front ends call Step with the real time since the last frame; tests call it by hand.
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class Node;
class Component;

class Loop {
 public:
  enum class Phase { Input, Draw };
  using Hook = std::function<void()>;

  // The stages of the frame that libraries above core run (docs/engine.md, "The frame"): core
  // calls each at its fixed place once its library has installed it, which the library does
  // the first time it is used. Core knows nothing more of them than these calls.
  enum class Stage { Routines, Tweens, DelayedCalls };
  struct StageCalls {
    void (*advance)() = nullptr;     // the stage's step, in the order of Stage
    void (*frameEnd)() = nullptr;    // first thing at the end of the frame
    // A component's node was deactivated, or the component is being destroyed or deleted.
    void (*componentStopped)(Component&) = nullptr;
    // A component is being destroyed: after componentStopped, before its Destroyed hook.
    void (*componentDestroyed)(Component&) = nullptr;
    void (*clear)() = nullptr;       // Shutdown and Reset: forget everything
  };
  static void InstallStage(Stage stage, const StageCalls& calls);

  static void Step(float realSeconds = 1.0f / 60.0f);
  static void StepFrames(int frames, float realSeconds = 1.0f / 60.0f);
  // Steps until `seconds` of real time have passed.
  static void StepSeconds(float seconds, float realSeconds = 1.0f / 60.0f);
  static int AddHook(Phase phase, Hook hook);
  static void RemoveHook(int id);

  // App events reaching every live component.
  static void SendFocus(bool focused);
  static void SendPause(bool paused);
  // Quit: AppQuitting to every component, then every node is destroyed (hooks run).
  static void Shutdown();
  // Tests: Shutdown, forget registered scenes and hooks, reset time, start an empty scene.
  static void Reset();
  // Nodes, all scenes, in tree order.
  static std::size_t NodeCount();
};

// Finds a node by name in the loaded scenes (active ones unless `includeHidden`).
Node* FindNode(std::string_view name, bool includeHidden = false);
// All nodes (pre-order) of the loaded scenes, including hidden ones.
std::vector<Node*> AllNodes();
std::vector<class Component*> AllComponents();

template <class T>
std::vector<T*> FindAll(bool includeHidden = false);
template <class T>
T* FindFirst(bool includeHidden = false) {
  auto all = FindAll<T>(includeHidden);
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine

#include "engine/core/Node.h"

namespace engine {
template <class T>
std::vector<T*> FindAll(bool includeHidden) {
  std::vector<T*> out;
  for (Component* c : AllComponents())
    if (auto* t = dynamic_cast<T*>(c))
      if (includeHidden || c->IsUpdating()) out.push_back(t);
  return out;
}
}  // namespace engine
