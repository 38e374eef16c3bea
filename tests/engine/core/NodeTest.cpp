/*
 * Checks the lifetime rules of nodes and components by having small test components write their
 * hooks into one shared event log, which the tests then compare with an expected sequence.
 * Creating, showing and hiding act at once, while destroying, started hooks and queued scene loads
 * wait for Loop::Step(), so most tests look once before a step and once after. Placement in the
 * tree, transforms, searches and scene changes are covered too. The NodeCount checks need the loop
 * to hold no nodes from elsewhere when their test begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// Shared by all the test components, so one list shows the order of hooks across different nodes.
// Most entries read "id:hook", but Chain logs a bare child count and the scene test adds "loaded:"
// plus the scene name.
std::vector<std::string> g_events;

// Builds each entry from id_ when the hook runs, not when the component is added, so a template
// can still set the id after Add.
class Probe : public Component {
 public:
  explicit Probe(std::string id = "p") : id_(std::move(id)) {}
  std::string id_;

 protected:
  void Created() override { g_events.push_back(id_ + ":created"); }
  void Enabled() override { g_events.push_back(id_ + ":enabled"); }
  void Started() override { g_events.push_back(id_ + ":started"); }
  void Disabled() override { g_events.push_back(id_ + ":disabled"); }
  void Destroyed() override { g_events.push_back(id_ + ":destroyed"); }
};

class NodeTest : public ::testing::Test {
 protected:
  // The log is a global and outlives each test, so events of the previous one would spoil the
  // exact comparisons.
  void SetUp() override { g_events.clear(); }
};

// Matches whole entries, so "1:destroyed" does not also count "11:destroyed".
int Count(const std::string& e) {
  return static_cast<int>(std::count(g_events.begin(), g_events.end(), e));
}

TEST_F(NodeTest, DestroyedChildCountsUntilEndOfFrameThenRefsReadNull) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  Ref<Node> ref = child;
  Ref<Transform> tref = &child->transform();
  // Destroying only marks the node: until the step ends the parent still counts it and both refs
  // still resolve. Afterwards the ref to its transform reads null as well as the one to the node.
  Destroy(child);
  EXPECT_EQ(parent->childCount(), 1);
  EXPECT_EQ(ref.get(), child);
  Loop::Step();
  EXPECT_EQ(parent->childCount(), 0);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(tref.get(), nullptr);
}

TEST_F(NodeTest, DeactivatingParentDisablesEveryEnabledComponentBelowOnce) {
  Node* root = Node::Create("root");
  Node* a = Node::Create("a", root);
  Node* b = Node::Create("b", a);
  a->Add<Probe>("a");
  b->Add<Probe>("b");
  auto* off = b->Add<Probe>("off");
  off->SetEnabled(false);
  // Drops the creation events and whatever switching "off" logged, so the counts below come from
  // hiding alone.
  g_events.clear();

  root->SetShown(false);
  EXPECT_EQ(Count("a:disabled"), 1);
  EXPECT_EQ(Count("b:disabled"), 1);
  EXPECT_EQ(Count("off:disabled"), 0);
  root->SetShown(false);
  a->SetShown(false);  // already hidden by its parent: nothing more
  EXPECT_EQ(g_events.size(), 2u);

  g_events.clear();
  // Both nodes were hidden by calls of their own, so both are shown again. If showing "a" under
  // its hidden root fired the hooks as well, the counts below would be 2.
  a->SetShown(true);
  root->SetShown(true);
  EXPECT_EQ(Count("a:enabled"), 1);
  EXPECT_EQ(Count("b:enabled"), 1);
  EXPECT_EQ(Count("off:enabled"), 0);
}

TEST_F(NodeTest, CreatedEnabledStartedOrder) {
  Node* n = Node::Create("n");
  n->Add<Probe>("p");
  // Created and enabled have run by the time Add returns; started waits for the next step.
  EXPECT_EQ(g_events, (std::vector<std::string>{"p:created", "p:enabled"}));
  Loop::Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"p:created", "p:enabled", "p:started"}));
}

TEST_F(NodeTest, TemplateInstantiatedInactiveRunsHooksOnFirstActivation) {
  Probe* wired = nullptr;
  Template tpl = [&](Node* parent) {
    Node* root = Node::Create("tpl", parent);
    auto* p = root->Add<Probe>("t");
    p->id_ = "t";  // fields are wired before any hook runs
    EXPECT_TRUE(g_events.empty());
    wired = p;
    // Hiding the root before the template returns holds back even the created hook, which Spawn
    // would otherwise run.
    root->SetShown(false);
    return root;
  };
  Node* inst = Spawn(tpl, nullptr);
  ASSERT_NE(wired, nullptr);
  EXPECT_TRUE(g_events.empty());
  Loop::Step();
  EXPECT_TRUE(g_events.empty());
  // The first showing runs created and enabled inside this call, and started follows in the next
  // step as for any new component.
  inst->SetShown(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"t:created", "t:enabled"}));
  Loop::Step();
  EXPECT_EQ(g_events.back(), "t:started");
}

TEST_F(NodeTest, TemplateHooksRunAfterWiring) {
  Template tpl = [](Node* parent) {
    Node* root = Node::Create("tpl", parent);
    root->Add<Probe>("x");
    Node::Create("child", root)->Add<Probe>("y");
    EXPECT_TRUE(g_events.empty());
    return root;
  };
  Spawn(tpl);
  // Hooks go in two passes, parent before child in each: every created hook of the copy has run
  // before the first enabled one, so an enabled hook can rely on its relatives being set up.
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"x:created", "y:created", "x:enabled", "y:enabled"}));
}

TEST_F(NodeTest, ChildOrderAfterReparentingAndSiblingMoves) {
  Node* p = Node::Create("p");
  Node* q = Node::Create("q");
  Node* a = Node::Create("a", p);
  Node* b = Node::Create("b", p);
  Node* c = Node::Create("c", p);
  auto names = [](Node* n) {
    std::string s;
    for (int i = 0; i < n->childCount(); ++i) s += n->child(i)->name();
    return s;
  };
  EXPECT_EQ(names(p), "abc");
  c->transform().MoveToFirst();
  EXPECT_EQ(names(p), "cab");
  c->transform().MoveToLast();
  EXPECT_EQ(names(p), "abc");
  // The index counts in the finished list: without "a" the rest is "bc", and putting it at 1 gives
  // "bac".
  a->transform().MoveToIndex(1);
  EXPECT_EQ(names(p), "bac");
  b->transform().SetParent(&q->transform());
  EXPECT_EQ(names(p), "ac");
  EXPECT_EQ(names(q), "b");
  EXPECT_EQ(b->transform().indexInParent(), 0);
  EXPECT_EQ(p->transform().child(1)->node(), c);
  EXPECT_EQ(p->transform().FindChild("c")->node(), c);
}

TEST_F(NodeTest, ReparentUnderRotatedScaledParentKeepsWorldPositionWhenAsked) {
  Node* parent = Node::Create("parent");
  parent->transform().SetPosition({3, -2, 5});
  parent->transform().SetLocalAngles({0, 90, 30});
  parent->transform().SetLocalScale({2, 2, 2});
  Node* n = Node::Create("n");
  n->transform().SetPosition({1, 2, 3});

  // With true the world placement is kept and the local values are recomputed: under a parent
  // scaled by 2, a world scale of 1 means a local scale of 0.5. The way through the rotation
  // rounds, hence the tolerances.
  n->transform().SetParent(&parent->transform(), true);
  Vec3 w = n->transform().position();
  EXPECT_NEAR(w.x, 1, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(w.z, 3, 1e-4);
  Vec3 s = n->transform().worldScale();
  EXPECT_NEAR(s.x, 1, 1e-4);

  Node* m = Node::Create("m");
  m->transform().SetPosition({1, 2, 3});
  m->transform().SetParent(&parent->transform(), false);
  EXPECT_EQ(m->transform().localPosition(), (Vec3{1, 2, 3}));
  // The kept local point is doubled to a length of about 7.5, while the parent lies about 4.9 from
  // (1, 2, 3), so the node ends up at least 2.5 away whatever the rotation.
  EXPECT_GT(Distance(m->transform().position(), {1, 2, 3}), 1.0f);
}

TEST_F(NodeTest, EulerAnglesReadBackInZeroTo360) {
  Node* n = Node::Create("n");
  // Each angle comes back shifted by whole turns: -30 + 360 = 330, 370 - 360 = 10, -90 + 360 =
  // 270.
  n->transform().SetLocalAngles({-30, 370, -90});
  Vec3 e = n->transform().localAngles();
  EXPECT_NEAR(e.x, 330, 1e-3);
  EXPECT_NEAR(e.y, 10, 1e-3);
  EXPECT_NEAR(e.z, 270, 1e-3);
}

TEST_F(NodeTest, FindsComponentsAndNodesIncludingHidden) {
  Node* root = Node::Create("root");
  Node* hidden = Node::Create("hidden", root);
  hidden->Add<Probe>("h");
  hidden->SetShown(false);
  EXPECT_EQ(root->GetBelow<Probe>(), nullptr);
  EXPECT_NE(root->GetBelow<Probe>(true), nullptr);
  EXPECT_EQ(FindNode("hidden"), nullptr);
  EXPECT_EQ(FindNode("hidden", true), hidden);
  EXPECT_EQ(FindFirst<Probe>(), nullptr);
  EXPECT_NE(FindFirst<Probe>(true), nullptr);
  Node* leaf = Node::Create("leaf", root);
  // Added after the searches above, since a visible Probe would make FindFirst find something
  // without the hidden flag.
  root->Add<Probe>("r");
  EXPECT_EQ(leaf->GetAbove<Probe>()->id_, "r");
}

TEST_F(NodeTest, DestroyRunsDisabledThenDestroyedOnce) {
  Node* n = Node::Create("n");
  n->Add<Probe>("p");
  g_events.clear();
  Destroy(n);
  // A second call in the same frame must not queue the hooks twice.
  Destroy(n);
  EXPECT_TRUE(g_events.empty());
  Loop::Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"p:disabled", "p:destroyed"}));
}

// A counter of updates, to see that the survivors of a mass destroy keep updating.
class Counter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

TEST_F(NodeTest, DestroyingManySiblingsKeepsTheOthersInOrderAndUpdating) {
  Node* parent = Node::Create("parent");
  // Refs rather than raw pointers, so that the destroyed children can be checked for null after
  // the step.
  std::vector<Ref<Node>> kids;
  for (int i = 0; i < 12; ++i) {
    Node* k = Node::Create(std::to_string(i), parent);
    k->Add<Probe>(std::to_string(i));
    k->Add<Counter>();
    kids.push_back(k);
  }
  Loop::Step();
  g_events.clear();
  // Every odd child, the first one's grandchild first and its parent after, and a lone
  // component of the last survivor.
  Node* grandchild = Node::Create("g", kids[1]);
  grandchild->Add<Probe>("g");
  Destroy(grandchild);
  for (int i = 1; i < 12; i += 2) Destroy(kids[i]);
  // Destroying a component leaves its node alone: child 10 stays in the list and its Counter goes
  // on.
  Destroy(kids[10]->Get<Probe>());
  EXPECT_EQ(parent->childCount(), 12);
  Loop::Step();
  EXPECT_EQ(parent->childCount(), 6);
  // The survivors close up without changing order, so index 3 holds "6".
  for (int i = 0; i < 6; ++i) EXPECT_EQ(parent->child(i)->name(), std::to_string(2 * i));
  for (int i = 1; i < 12; i += 2) EXPECT_EQ(kids[i].get(), nullptr);
  // "g" was destroyed both directly and through its parent "1", and still gets its hook once.
  for (const char* id : {"1", "3", "5", "7", "9", "11", "g", "10"})
    EXPECT_EQ(Count(std::string(id) + ":destroyed"), 1) << id;
  EXPECT_EQ(Count("0:destroyed"), 0);
  EXPECT_EQ(kids[10]->Get<Probe>(), nullptr);
  const int before = kids[0]->Get<Counter>()->updates;
  Loop::Step();
  for (int i = 0; i < 12; i += 2) EXPECT_EQ(kids[i]->Get<Counter>()->updates, before + 1);
  Destroy(parent);
  Loop::Step();
  EXPECT_EQ(Count("0:destroyed"), 1);
  EXPECT_EQ(Loop::NodeCount(), 0u);
}

// Records its per-frame hooks; its update may destroy other nodes (or its own).
class Stepper : public Component {
 public:
  explicit Stepper(std::string id) : id_(std::move(id)) {}
  std::vector<Ref<Node>> kills;

 protected:
  void Update() override {
    // Logged before the kills, so a component that destroys its own node still shows this update.
    g_events.push_back(id_ + ":update");
    for (auto& k : kills) Destroy(k);
  }
  void AfterUpdate() override { g_events.push_back(id_ + ":after"); }

 private:
  std::string id_;
};

TEST_F(NodeTest, ComponentDestroyedDuringAnUpdateGetsNoFurtherFrameHooks) {
  Node* early = Node::Create("early");
  Node* killer = Node::Create("killer");
  Node* late = Node::Create("late");
  Node* self = Node::Create("self");
  early->Add<Stepper>("early");
  auto* k = killer->Add<Stepper>("killer");
  late->Add<Stepper>("late");
  auto* s = self->Add<Stepper>("self");
  Loop::Step();  // started
  g_events.clear();
  // One node whose update has run this frame, one whose update is still to come, and itself.
  k->kills = {early, late};
  s->kills = {self};
  Loop::Step();
  // "early" and "self" have updated but lose their after hook, and "late" loses both. Only
  // "killer" gets through the whole frame and is the one node left.
  EXPECT_EQ(g_events, (std::vector<std::string>{"early:update", "killer:update", "self:update",
                                                "killer:after"}));
  EXPECT_EQ(Loop::NodeCount(), 1u);
}

// A destroyed hook that destroys a sibling: the sibling goes at the end of the same frame; each
// hook sees its own node still in its parent's list, and the nodes destroyed before it gone.
class Chain : public Component {
 public:
  Ref<Node> next;

 protected:
  void Destroyed() override {
    // The sibling is only marked here, so the count logged next still includes it. An empty ref
    // ends the chain.
    if (next) Destroy(next);
    g_events.push_back(std::to_string(node()->parent()->childCount()));
  }
};

TEST_F(NodeTest, DestroyedHookDestroyingASiblingTakesEffectTheSameFrame) {
  Node* parent = Node::Create("parent");
  Node* a = Node::Create("a", parent);
  Node* b = Node::Create("b", parent);
  Node::Create("c", parent);
  a->Add<Chain>()->next = b;
  b->Add<Chain>();
  Destroy(a);
  Loop::Step();
  ASSERT_EQ(parent->childCount(), 1);
  EXPECT_EQ(parent->child(0)->name(), "c");
  // The hook of "a" sees a, b and c; "a" is then removed and the hook of "b" sees two, leaving
  // "c".
  EXPECT_EQ(g_events, (std::vector<std::string>{"3", "2"}));
}

// ---- scenes -----------------------------------------------------------------------------

class Manager : public Component {
 public:
  static inline Manager* instance = nullptr;
  static inline int destroyedDuplicates = 0;

 protected:
  // The first instance claims the static pointer and outlives scene loads; a later one destroys
  // its own node and returns before touching either.
  void Created() override {
    if (instance && instance != this) {
      ++destroyedDuplicates;
      Destroy(node());
      return;
    }
    instance = this;
    Scenes::KeepAcrossLoads(node());
  }
  void Destroyed() override {
    // Without this test a dying duplicate would clear the pointer to the surviving instance.
    if (instance == this) instance = nullptr;
  }
};

TEST_F(NodeTest, SceneLoadKeepsKeptNodesAndRaisesLoadedBetweenEnabledAndStarted) {
  // Statics keep their values between tests, and a leftover instance would make the first manager
  // count as a duplicate.
  Manager::instance = nullptr;
  Manager::destroyedDuplicates = 0;
  auto build = [](const char* prefix) {
    return [prefix] {
      Node::Create(std::string(prefix) + "-manager")->Add<Manager>();
      Node::Create(std::string(prefix) + "-thing")->Add<Probe>(prefix);
    };
  };
  Scenes::Register("A", build("a"));
  Scenes::Register("B", build("b"));
  EXPECT_EQ(Scenes::IndexOf("B"), 1);
  Scenes::Loaded().Subscribe([](Scene& s) { g_events.push_back("loaded:" + s.name()); });

  Scenes::LoadNow("A");
  Manager* first = Manager::instance;
  ASSERT_NE(first, nullptr);
  Loop::Step();
  g_events.clear();

  Scenes::Load(1);
  EXPECT_EQ(Scenes::Active().name(), "A");  // takes effect at the end of the frame
  Loop::Step();
  EXPECT_EQ(Scenes::Active().name(), "B");
  // The old scene is torn down before the new one is built, and started is still missing here
  // because it comes with the next step. The manager of B finds A's kept one in place and is gone
  // within this same step.
  EXPECT_EQ(g_events, (std::vector<std::string>{"a:disabled", "a:destroyed", "b:created",
                                                "b:enabled", "loaded:B"}));
  EXPECT_EQ(Manager::instance, first);
  EXPECT_EQ(Manager::destroyedDuplicates, 1);
  EXPECT_EQ(FindNode("a-thing"), nullptr);
  EXPECT_NE(FindNode("a-manager"), nullptr);
  EXPECT_EQ(FindNode("b-manager"), nullptr);
  Loop::Step();
  EXPECT_EQ(g_events.back(), "b:started");
}

TEST_F(NodeTest, UnknownSceneLogsAndChangesNothing) {
  Scenes::Register("A", [] {});
  Scenes::LoadNow("A");
  // Neither an unregistered name nor an index past the end may queue a load, so the step has
  // nothing to swap.
  Scenes::Load("Nope");
  Scenes::Load(7);
  Loop::Step();
  EXPECT_EQ(Scenes::Active().name(), "A");
}

}  // namespace
