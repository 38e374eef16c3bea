/*
 * Keeps the component list, scenes and destroy queues behind the main loop in one World instance,
 * and sets the order of work in a frame. Loop::Step runs starts and updates, the installed stages,
 * timed destroys and late updates, then EndOfFrame frees what was queued and performs a requested
 * scene load. QueueDestroy only marks and queues; FlushDestroys later runs the hooks and clears
 * the alive flags, and SweepDead deletes dead nodes from their lists. Queue entries share the
 * object's Life record, so a deleted object is recognised without touching it.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The stages that libraries above core installed (Loop::InstallStage). Plain function
// pointers, so they outlive every component (one may be deleted during static destruction).
Loop::StageCalls gStages[static_cast<int>(Loop::Stage::DelayedCalls) + 1];

}  // namespace

// The array has static storage, so a stage that was not installed holds null pointers; hence the
// check before each call.
void World::ComponentStopped(Component& c) {
  for (auto& s : gStages)
    if (s.componentStopped) s.componentStopped(c);
}

void World::ComponentDestroyed(Component& c) {
  ComponentStopped(c);
  for (auto& s : gStages)
    if (s.componentDestroyed) s.componentDestroyed(c);
}

World& World::Get() {
  static World w;
  return w;
}

// Index -1 marks a scene that was not built from the registry.
World::World()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      kept_(std::make_unique<Scene>("KeptAcrossLoads", -1)) {}

// Transforms stay out of the list, so the update passes and the focus, pause and quit calls do not
// reach them. The stored slot lets Unregister find the entry without a search.
void World::Register(Component* c) {
  if (c->isTransform_) return;
  c->slot_ = components_.size();
  components_.push_back(c);
}

// Leaves a null instead of erasing, so a loop that is calling hooks by index keeps its place. A
// component already unregistered has no slot and returns at once.
void World::Unregister(Component* c) {
  if (c->slot_ == Component::kNoSlot) return;
  components_[c->slot_] = nullptr;
  c->slot_ = Component::kNoSlot;
  ++nulls_;
}

// Must run when no loop is indexing the list, since entries move: [A, null, B] becomes [A, B] and
// B's slot goes from 2 to 1.
void World::Compact() {
  if (nulls_ == 0) return;
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
  nulls_ = 0;
}

void World::QueueDestroy(Object* o) {
  if (o->IsDestroying() || !o->life()->alive) return;
  if (auto* c = dynamic_cast<Component*>(o); c && c->isTransform_) {
    Log::Warning("A transform cannot be destroyed on its own; destroy its node");
    return;
  }
  o->life()->destroying = true;
  // The whole subtree is marked at once, so the update passes and FindNode skip it for the rest of
  // the frame. Only the top object is queued, as its destruction covers the rest.
  if (auto* n = dynamic_cast<Node*>(o))
    n->Walk(true, [](const Node& x) {
      x.life()->destroying = true;
      for (auto& c : x.components_) c->life()->destroying = true;
      return true;
    });
  destroyQueue_.push_back({o, o->life(), 0});
}

// With a positive delay the object is not marked yet: it keeps updating until AdvanceTimedDestroys
// has counted the delay down.
void World::QueueDestroy(Object* o, float delay) {
  if (delay <= 0) return QueueDestroy(o);
  timedDestroys_.push_back({o, o->life(), delay});
}

void World::EndConstruction() {
  // Nested scopes only count down (2 to 1 returns); the hooks run when the outermost one closes.
  if (--constructionDepth_ > 0) return;
  auto pending = std::move(pending_);
  pending_.clear();
  // Each Ref is read again just before its hook, because an earlier hook may have destroyed or
  // hidden that component.
  std::vector<Ref<Component>> refs(pending.begin(), pending.end());
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->node_->shownInTree()) c->RunCreated();
  for (auto& r : refs)
    if (Component* c = r.get(); c && c->node_->shownInTree()) c->RunEnabled();
}

void World::ActivateComponents(const std::vector<Node*>& nodes) {
  // While a tree is being built the components are only collected; EndConstruction runs their
  // hooks once it is complete.
  if (constructing()) {
    for (Node* n : nodes)
      for (auto& c : n->components_)
        if (!c->isTransform_) pending_.push_back(c.get());
    return;
  }
  // All creation hooks first, then all enabled hooks, so a component's "enabled" can rely on
  // every sibling having been created.
  for (Node* n : nodes)
    for (std::size_t i = 0; i < n->components_.size(); ++i)
      if (n->shownInTree_) n->components_[i]->RunCreated();
  for (Node* n : nodes)
    for (std::size_t i = 0; i < n->components_.size(); ++i)
      if (n->shownInTree_) n->components_[i]->RunEnabled();
}

// The stages are told last, after whatever the disabled hook did.
void World::DeactivateComponents(const std::vector<Node*>& nodes) {
  for (Node* n : nodes)
    for (std::size_t i = 0; i < n->components_.size(); ++i) {
      Component* c = n->components_[i].get();
      c->RunDisabled();
      ComponentStopped(*c);
    }
}

void World::RunStartsAndUpdates() {
  const auto frame = Time::frames();
  // The count is taken once, so components that hooks add during this pass wait for a later frame.
  // Hooks may also null slots, so each pointer is read afresh.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // A component added in frame 10 starts in frame 11 at the earliest. Starts all run before the
    // updates below, so its first update comes in the same frame as its start.
    if (c && !c->started_ && c->created_ && c->addedFrame_ < frame && c->IsUpdating() &&
        !c->IsDestroying()) {
      c->started_ = true;
      c->Started();
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->IsUpdating() && !c->IsDestroying()) c->Update();
  }
}

void World::RunAfterUpdates() {
  // Components added since the update pass fall within this count, but the started_ test holds
  // them back.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // A component destroyed earlier in the frame (by another's update, say) is done updating.
    if (c && c->started_ && c->IsUpdating() && !c->IsDestroying()) c->AfterUpdate();
  }
}

void World::AdvanceTimedDestroys() {
  if (timedDestroys_.empty()) return;
  const float dt = Time::delta();
  auto list = std::move(timedDestroys_);
  timedDestroys_.clear();
  for (auto& d : list) {
    // Checked first, because the object pointer may no longer be valid once its life has ended.
    if (!d.life->alive) continue;
    // With a delay of 0.05 and frames of 0.02, the rest goes 0.03, 0.01, -0.01, so the object is
    // queued in the third frame and destroyed at that frame's end.
    d.remaining -= dt;
    if (d.remaining <= 0) QueueDestroy(d.object);
    else timedDestroys_.push_back(d);
  }
}

void World::DestroyComponentNow(Component* c) {
  c->RunDisabled();
  ComponentDestroyed(*c);
  if (c->created_) c->Destroyed();
  c->life()->alive = false;
  Unregister(c);
  auto& comps = c->node_->components_;
  // Searched after the hooks, which may have changed the list. Erasing the entry releases the
  // component, so nothing may use c afterwards.
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it != comps.end()) comps.erase(it);
}

void World::DestroyNodeNow(Node* n) {
  if (!n->life()->alive) return;
  // A snapshot, so hooks that change the tree do not disturb the loops below.
  std::vector<Node*> all;
  n->Walk(true, [&](const Node& x) {
    all.push_back(const_cast<Node*>(&x));
    return true;
  });
  // The whole subtree is disabled before any destroyed hook runs, so those hooks find the others
  // disabled but still present.
  if (n->shownInTree_)
    for (Node* x : all)
      for (std::size_t i = 0; i < x->components_.size(); ++i) x->components_[i]->RunDisabled();
  for (Node* x : all)
    for (std::size_t i = 0; i < x->components_.size(); ++i) {
      Component* c = x->components_[i].get();
      ComponentDestroyed(*c);
      if (c->created_ && !c->isTransform_) c->Destroyed();
    }
  // Hooks may have created children under a dying node; take the subtree again.
  all.clear();
  n->Walk(true, [&](const Node& x) {
    all.push_back(const_cast<Node*>(&x));
    return true;
  });
  for (Node* x : all) {
    x->life()->alive = false;
    for (auto& c : x->components_) {
      c->life()->alive = false;
      Unregister(c.get());
    }
  }
  // It leaves its parent's list at the next sweep (SweepDead), with its dead siblings.
  if (Node* parent = n->parent_) {
    // Only the first dead child records the parent: three destroyed siblings give one sweep with a
    // count of 3. Roots are counted on their scene in the same way.
    if (parent->deadChildren_++ == 0) nodeSweeps_.push_back({parent, parent->life()});
  } else if (n->scene_->deadRoots_++ == 0) {
    sceneSweeps_.push_back(n->scene_);
  }
}

namespace {
// Moves the dead nodes out of `list` (keeping the others' order) and returns them, so they are
// deleted only once the list is whole again. Dead ones at the end go without a full pass.
std::vector<std::unique_ptr<Node>> TakeDead(std::vector<std::unique_ptr<Node>>& list, int dead) {
  std::vector<std::unique_ptr<Node>> gone;
  auto isDead = [](const std::unique_ptr<Node>& p) { return !p->life()->alive; };
  while (dead > 0 && !list.empty() && isDead(list.back())) {
    gone.push_back(std::move(list.back()));
    list.pop_back();
    --dead;
  }
  if (dead == 0) return gone;
  // Closes the gaps in one pass. For [A, x, B, y] with x and y dead, y was popped above; now x
  // moves out, B moves from 2 to 1, and the list shrinks to 2.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (isDead(list[i])) gone.push_back(std::move(list[i]));
    else if (kept++ != i) list[kept - 1] = std::move(list[i]);
  }
  list.resize(kept);
  return gone;
}
}  // namespace

void World::SweepDead() {
  // A parent that died itself leaves with its own parent's sweep, its subtree with it.
  while (!nodeSweeps_.empty() || !sceneSweeps_.empty()) {
    auto nodes = std::move(nodeSweeps_);
    auto scenes = std::move(sceneSweeps_);
    nodeSweeps_.clear();
    sceneSweeps_.clear();
    std::vector<std::unique_ptr<Node>> gone;
    for (Scene* s : scenes) {
      for (auto& n : TakeDead(s->roots_, s->deadRoots_)) gone.push_back(std::move(n));
      s->deadRoots_ = 0;
    }
    for (auto& sweep : nodes) {
      // Must come before any use of the parent, which may already be deleted.
      if (!sweep.life->alive) continue;
      Node* parent = sweep.parent;
      for (auto& n : TakeDead(parent->children_, parent->deadChildren_)) gone.push_back(std::move(n));
      parent->deadChildren_ = 0;
      parent->transform_->ChildrenChanged();
    }
    // Deletion waits until the lists are whole and their counts are zero. Sweeps that destructors
    // cause are taken by the next round.
    gone.clear();
  }
}

void World::DestroyNow(Object* o) {
  if (!o->life()->alive) return;
  if (auto* n = dynamic_cast<Node*>(o)) DestroyNodeNow(n);
  else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
}

void World::FlushDestroys() {
  // Takes out nodes destroyed directly, without the queue, as BuildScene does with the old roots.
  SweepDead();
  while (!destroyQueue_.empty()) {
    auto batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    // An entry may have died with an earlier one, such as a child queued along with its parent.
    // Destroys that hooks queue go into the next batch, until none are left.
    for (auto& d : batch)
      if (d.life->alive) DestroyNow(d.object);
    SweepDead();
  }
}

void World::BuildScene(int index) {
  // Old scene out: every root that was not kept.
  while (!active_->roots_.empty()) {
    // The flush below takes this root out of the list, so each pass reads the last one again and
    // also reaches roots that hooks added.
    Node* root = active_->roots_.back().get();
    root->life()->destroying = true;
    DestroyNodeNow(root);
    FlushDestroys();
  }
  active_ = std::make_unique<Scene>(registry[index].name, index);
  {
    // The block closes this scope before loaded is raised, so listeners run after the construction
    // has ended.
    ConstructionScope scope;
    if (registry[index].builder) registry[index].builder();
  }
  loaded.Raise(*active_);
}

void World::EndOfFrame() {
  for (auto& s : gStages)
    if (s.frameEnd) s.frameEnd();
  FlushDestroys();
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    // Cleared before building, so a load requested during the build is kept for the next frame's
    // end.
    pendingLoad_ = -1;
    BuildScene(index);
    FlushDestroys();
  }
  Compact();
}

void World::DestroyEverything() {
  // Everything still exists while the quit hooks run; destruction starts only afterwards.
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i]) components_[i]->AppQuitting();
  for (Scene* s : {active_.get(), kept_.get()})
    while (!s->roots_.empty()) {
      DestroyNodeNow(s->roots_.back().get());
      FlushDestroys();
    }
  // Routines first, then delayed calls, then tweens.
  for (Loop::Stage stage : {Loop::Stage::Routines, Loop::Stage::DelayedCalls, Loop::Stage::Tweens})
    if (auto clear = gStages[static_cast<int>(stage)].clear) clear();
  timedDestroys_.clear();
  Compact();
}

// Installed stages and the hook id counter survive, so stages need no new install and old hook ids
// are not reused.
void World::ResetAll() {
  DestroyEverything();
  registry.clear();
  loaded.Clear();
  hooks.clear();
  pending_.clear();
  pendingLoad_ = -1;
  constructionDepth_ = 0;
  active_ = std::make_unique<Scene>("Untitled", -1);
}

// ---- Scenes -----------------------------------------------------------------------------

int Scenes::Register(std::string name, SceneBuilder builder) {
  auto& reg = World::Get().registry;
  for (std::size_t i = 0; i < reg.size(); ++i)
    if (reg[i].name == name) {
      // A known name keeps its index and only its builder changes, so indices handed out earlier
      // stay valid.
      reg[i].builder = std::move(builder);
      return static_cast<int>(i);
    }
  reg.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(reg.size()) - 1;
}

int Scenes::Count() { return static_cast<int>(World::Get().registry.size()); }

int Scenes::IndexOf(std::string_view name) {
  auto& reg = World::Get().registry;
  for (std::size_t i = 0; i < reg.size(); ++i)
    if (reg[i].name == name) return static_cast<int>(i);
  return -1;
}

void Scenes::Load(std::string_view name) {
  int i = IndexOf(name);
  if (i < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return;
  }
  // Only records the request; EndOfFrame carries it out. Of several requests in one frame, the
  // last wins.
  World::Get().RequestLoad(i);
}

void Scenes::Load(int index) {
  if (index < 0 || index >= Count()) {
    Log::Error("Scene index " + std::to_string(index) + " is not registered");
    return;
  }
  World::Get().RequestLoad(index);
}

// Replaces the scene before returning, so pointers to the old scene's nodes are invalid
// afterwards, including any the caller holds.
void Scenes::LoadNow(std::string_view name) {
  int i = IndexOf(name);
  if (i < 0) {
    Log::Error("Scene '" + std::string(name) + "' is not registered");
    return;
  }
  World::Get().BuildScene(i);
  World::Get().FlushDestroys();
}

Scene& Scenes::Active() { return World::Get().active(); }
Scene& Scenes::Kept() { return World::Get().kept(); }
Event<Scene&>& Scenes::Loaded() { return World::Get().loaded; }

// Moves the whole tree the node belongs to, as only roots are held by a scene. BuildScene empties
// just the active scene, so the moved root survives loads.
void Scenes::KeepAcrossLoads(Node* node) {
  if (!node) return;
  Node* root = node;
  while (root->parent_) root = root->parent_;
  Scene* from = root->scene_;
  Scene& kept = World::Get().kept();
  if (from == &kept) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                         [root](auto& p) { return p.get() == root; });
  if (it == from->roots_.end()) return;
  kept.roots_.push_back(std::move(*it));
  from->roots_.erase(it);
  root->scene_ = &kept;
}

// ---- Loop -------------------------------------------------------------------------------

namespace {
void RunHooks(Loop::Phase phase) {
  // Working on a copy, a hook removed by another still runs this time, and an added one waits for
  // the next run of its phase.
  auto hooks = World::Get().hooks;  // a hook may add or remove hooks
  for (auto& h : hooks)
    if (h.phase == phase) h.hook();
}
}  // namespace

void Loop::Step(float realSeconds) {
  World& w = World::Get();
  Time::BeginFrame(realSeconds);
  RunHooks(Phase::Input);
  w.RunStartsAndUpdates();
  for (auto& s : gStages)  // routines, tweens, delayed calls
    if (s.advance) s.advance();
  w.AdvanceTimedDestroys();
  w.RunAfterUpdates();
  // Drawing comes before EndOfFrame, so objects queued for destruction this frame are still in the
  // tree here.
  RunHooks(Phase::Draw);
  w.EndOfFrame();
}

// Replaces all of the stage's calls at once, including those left null in the new set.
void Loop::InstallStage(Stage stage, const StageCalls& calls) {
  gStages[static_cast<int>(stage)] = calls;
}

void Loop::StepFrames(int frames, float realSeconds) {
  for (int i = 0; i < frames; ++i) Step(realSeconds);
}

void Loop::StepSeconds(float seconds, float realSeconds) {
  // The small margin keeps rounding from adding a frame: 0.5 seconds in frames of 0.1 takes 5
  // steps even if the sum falls just short. Each Step must move real time forward for the loop to
  // end.
  double end = Time::realTime() + seconds - 1e-6;
  while (Time::realTime() < end) Step(realSeconds);
}

int Loop::AddHook(Phase phase, Hook hook) {
  World& w = World::Get();
  // Ids count up from 1, so 0 can stand for no hook.
  int id = w.nextHook++;
  w.hooks.push_back({id, phase, std::move(hook)});
  return id;
}

void Loop::RemoveHook(int id) {
  std::erase_if(World::Get().hooks, [id](auto& h) { return h.id == id; });
}

void Loop::SendFocus(bool focused) {
  auto& comps = World::Get().components();
  // The size is read on each turn, so components added by these calls are told as well.
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (comps[i]) comps[i]->AppFocused(focused);
}

void Loop::SendPause(bool paused) {
  auto& comps = World::Get().components();
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (comps[i]) comps[i]->AppPaused(paused);
}

void Loop::Shutdown() { World::Get().DestroyEverything(); }

void Loop::Reset() {
  // Destroy hooks run here, while the clock still holds its old values.
  World::Get().ResetAll();
  Time::Reset();
}

std::size_t Loop::NodeCount() { return AllNodes().size(); }

// Active scene first, then the kept one. Hidden nodes and nodes waiting to be destroyed are
// included, so NodeCount counts them too.
std::vector<Node*> AllNodes() {
  std::vector<Node*> out;
  for (Scene* s : {&World::Get().active(), &World::Get().kept()})
    for (auto& r : s->roots())
      r->Walk(true, [&](const Node& n) {
        out.push_back(const_cast<Node*>(&n));
        return true;
      });
  return out;
}

// Transforms are absent, since Register leaves them out. The result is a snapshot of plain
// pointers and keeps nothing alive.
std::vector<Component*> AllComponents() {
  std::vector<Component*> out;
  for (Component* c : World::Get().components())
    if (c && c->life()->alive) out.push_back(c);
  return out;
}

Node* FindNode(std::string_view name, bool includeHidden) {
  Node* found = nullptr;
  for (Scene* s : {&World::Get().active(), &World::Get().kept()})
    for (auto& r : s->roots()) {
      r->Walk(includeHidden, [&](const Node& n) {
        // Nodes marked for destruction are passed over, so a replacement of the same name can be
        // found in the same frame. Returning false ends the walk at the first match.
        if (n.name() == name && !n.IsDestroying()) found = const_cast<Node*>(&n);
        return found == nullptr;
      });
      if (found) return found;
    }
  return nullptr;
}

}  // namespace engine
