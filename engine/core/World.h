#pragma once
// Internal: the state behind Node, Component, Scenes and Loop.
#include <memory>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Scene.h"

namespace engine {

class World {
 public:
  static World& Get();

  Scene& active() { return *active_; }
  Scene& kept() { return *kept_; }
  bool constructing() const { return constructionDepth_ > 0; }

  void Register(Component* c);
  void Unregister(Component* c);
  void QueueDestroy(Object* o);
  void QueueDestroy(Object* o, float delay);
  void AddPending(Component* c) { pending_.push_back(c); }
  // Pairs with EndConstruction; calls may nest.
  void BeginConstruction() { ++constructionDepth_; }
  void EndConstruction();
  void ActivateComponents(const std::vector<Node*>& nodes);
  void DeactivateComponents(const std::vector<Node*>& nodes);

  // The installed stages (Loop::InstallStage) hear of a component stopped or destroyed.
  static void ComponentStopped(Component& c);
  static void ComponentDestroyed(Component& c);

  void RunStartsAndUpdates();
  void RunAfterUpdates();
  void AdvanceTimedDestroys();
  void EndOfFrame();
  void DestroyNow(Object* o);
  void FlushDestroys();
  void RequestLoad(int index) { pendingLoad_ = index; }
  void BuildScene(int index);
  void DestroyEverything();
  void ResetAll();

  // May hold null slots left by Unregister until the list is compacted, so test each entry before
  // use.
  std::vector<Component*>& components() { return components_; }
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<SceneEntry> registry;
  Event<Scene&> loaded;
  struct HookEntry {
    int id;
    Loop::Phase phase;
    Loop::Hook hook;
  };
  std::vector<HookEntry> hooks;
  int nextHook = 1;

 private:
  World();
  void DestroyNodeNow(Node* n);
  void DestroyComponentNow(Component* c);
  void SweepDead();
  void Compact();

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::vector<Component*> components_;
  std::size_t nulls_ = 0;
  std::vector<Component*> pending_;
  int constructionDepth_ = 0;
  struct Doomed {
    // Can dangle, so read it only while life->alive is true.
    Object* object;
    std::shared_ptr<Object::Life> life;
    // Game seconds left; 0 for entries in destroyQueue_.
    float remaining;
  };
  std::vector<Doomed> destroyQueue_;
  std::vector<Doomed> timedDestroys_;
  // Parents and scenes holding destroyed nodes: they leave the lists together, once a destroy
  // batch's hooks have run, so destroying many siblings costs one pass over the list.
  struct Sweep {
    Node* parent;
    std::shared_ptr<Object::Life> life;
  };
  std::vector<Sweep> nodeSweeps_;
  std::vector<Scene*> sceneSweeps_;
  // Registry index to load at the end of the frame, or -1 for none.
  int pendingLoad_ = -1;
};

}  // namespace engine
