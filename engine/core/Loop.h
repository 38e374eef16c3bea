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

class Loop {
 public:
  enum class Phase { Input, Draw };
  using Hook = std::function<void()>;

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
