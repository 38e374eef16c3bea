/*
 * Exercises coroutine routines and delayed calls by name by stepping the loop a known number of
 * frames or seconds and then reading the traces they leave. Host supplies small routines that
 * write to a log or to counters, and the fixture puts a fresh Host on a new node before each test.
 * Tests start a routine, check what ran inside StartRoutine itself, step the loop and check again.
 * Nothing advances between steps, so each expected count follows from the frames stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

using namespace engine;

namespace {

class Host : public Component {
 public:
  std::vector<std::string> log;
  int ticks = 0;
  bool flag = false;
  int calls = 0;
  int repeats = 0;

  Routine Steps() {
    log.push_back("before");
    co_await WaitSeconds(1.0f);
    log.push_back("after");
  }
  Routine Real() {
    co_await WaitRealSeconds(0.5f);
    log.push_back("real");
  }
  // Counts before it waits, so the start itself gives one tick and n further frames give n + 1 in
  // total.
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await WaitSeconds(0);
    }
  }
  Routine WaitFlag() {
    // The predicate counts its own evaluations, which lets a test see how often the wait polls it.
    co_await WaitUntil([this] { ++calls; return flag; });
    log.push_back("flag");
  }
  Routine Child() {
    co_await WaitSeconds(0.25f);
    log.push_back("child");
  }
  Routine Parent() {
    log.push_back("parent");
    co_await Child();
    log.push_back("parent-after");
  }
  Routine NamedCondition() {
    auto box = std::make_shared<int>(0);
    // Holding box by value makes copies of the lambda share one counter. The count rises even
    // while flag is false, because it stands left of the &&.
    auto ready = [box, this] { return ++*box > 2 && flag; };
    co_await WaitUntil(ready);
    log.push_back("named");
  }
  Routine Throws() {
    // Suspending first moves the throw out of StartRoutine and into a later loop step.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  // Static, so it can still be read after the Host itself is destroyed.
  static inline int pings = 0;
  void Ping() { ++calls; ++pings; }
  void Tick() { ++repeats; }
  bool CallOperation(std::string_view name) override {
    // Names reach member functions through this table, so another operation callable by name needs
    // its own entry here.
    static constexpr Operation<Host> ops[] = {{"Ping", &Host::Ping}, {"Tick", &Host::Tick}};
    return CallFromTable(this, ops, name);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    node = Node::Create("host");
    host = node->Add<Host>();
  }
  Node* node = nullptr;
  Host* host = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceUpToFirstWaitThenAfterGameSeconds) {
  host->StartRoutine(host->Steps());
  EXPECT_EQ(host->log, (std::vector<std::string>{"before"}));
  // 59 frames must fall short of one second and 61 must cover it, as with steps of 1/60 s; the
  // spare frame absorbs rounding.
  Loop::StepFrames(59);
  EXPECT_EQ(host->log.size(), 1u);
  Loop::StepFrames(2);
  EXPECT_EQ(host->log.back(), "after");
}

TEST_F(RoutineTest, GameWaitStallsAtTimeScaleZeroWhileRealWaitGoesOn) {
  Time::SetScale(0);
  host->StartRoutine(host->Steps());
  host->StartRoutine(host->Real());
  // 120 frames pass the half second of real time, yet use up none of the game-time wait, which
  // still needs its full second afterwards.
  Loop::StepFrames(120);
  EXPECT_EQ(host->log, (std::vector<std::string>{"before", "real"}));
  Time::SetScale(1);
  Loop::StepFrames(61);
  EXPECT_EQ(host->log.back(), "after");
}

TEST_F(RoutineTest, StopsOnDeactivationDestructionAndHandleButNotOnDisable) {
  auto h = host->StartRoutine(host->Forever());
  EXPECT_EQ(host->ticks, 1);
  host->SetEnabled(false);
  Loop::StepFrames(3);
  // One tick from the start plus three frames while disabled makes 4. Hiding the node then ends
  // the routine, so the count stays there.
  EXPECT_EQ(host->ticks, 4);
  EXPECT_TRUE(h.IsRunning());
  node->SetShown(false);
  EXPECT_FALSE(h.IsRunning());
  Loop::StepFrames(3);
  EXPECT_EQ(host->ticks, 4);

  node->SetShown(true);
  host->SetEnabled(true);
  auto h2 = host->StartRoutine(host->Forever());
  // The second start brings ticks to 5 at once; stopping through the handle keeps the next step
  // from adding a sixth.
  h2.Stop();
  Loop::Step();
  EXPECT_EQ(host->ticks, 5);

  auto h3 = host->StartRoutine(host->Forever());
  Destroy(node);
  Loop::Step();
  EXPECT_FALSE(h3.IsRunning());
}

TEST_F(RoutineTest, EveryLoopStepTakesAtLeastOneFrame) {
  host->StartRoutine(host->Forever());
  Loop::StepFrames(10);
  EXPECT_EQ(host->ticks, 11);
}

TEST_F(RoutineTest, ConditionCheckedOncePerFrame) {
  host->StartRoutine(host->WaitFlag());
  // Starting the routine only suspends it; the first evaluation comes with the next frame.
  EXPECT_EQ(host->calls, 0);
  Loop::StepFrames(3);
  EXPECT_EQ(host->calls, 3);
  host->flag = true;
  Loop::Step();
  EXPECT_EQ(host->log, (std::vector<std::string>{"flag"}));
  EXPECT_EQ(host->calls, 4);
}

TEST_F(RoutineTest, ConditionCapturingObjectsByValueWhenNamed) {
  host->flag = true;
  host->StartRoutine(host->NamedCondition());
  // The counter reads 1, 2, 3 on successive checks, so the condition first holds on the third;
  // five frames leave some slack.
  Loop::StepFrames(5);
  EXPECT_EQ(host->log, (std::vector<std::string>{"named"}));
}

TEST_F(RoutineTest, WaitsOnAnotherRoutine) {
  host->StartRoutine(host->Parent());
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent"}));
  Loop::StepSeconds(0.5f);
  EXPECT_EQ(host->log, (std::vector<std::string>{"parent", "child", "parent-after"}));

  host->log.clear();
  auto child = host->StartRoutine(host->Child());
  struct Waiter : Component {
    RoutineHandle other;
    bool done = false;
    Routine Run() {
      co_await other;
      done = true;
    }
  };
  auto* w = node->Add<Waiter>();
  // Set before Run starts, because Run awaits this handle at once.
  w->other = child;
  w->StartRoutine(w->Run());
  // After 0.2 s the 0.25 s wait in Child is still open; after 0.4 s it is over and the waiter on
  // the other component has resumed.
  Loop::StepSeconds(0.2f);
  EXPECT_FALSE(w->done);
  Loop::StepSeconds(0.2f);
  EXPECT_TRUE(w->done);
}

TEST_F(RoutineTest, ExceptionEndsRoutineWithLogLine) {
  LogCapture cap;
  auto h = host->StartRoutine(host->Throws());
  Loop::Step();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(cap.Contains("Exception : boom"));
}

TEST_F(RoutineTest, DelayedCallsByNameRepeatCancelAndRunWhileInactive) {
  host->CallLater("Ping", 0.5f);
  host->CallRepeating("Tick", 0.1f, 0.2f);
  EXPECT_TRUE(host->IsCallPending("Ping"));
  // Hidden before any time passes, so both calls come due on an inactive node, a state that would
  // have ended a routine.
  node->SetShown(false);
  Loop::StepSeconds(0.55f);
  EXPECT_EQ(host->calls, 1);
  EXPECT_FALSE(host->IsCallPending("Ping"));
  EXPECT_EQ(host->repeats, 3);  // 0.1, 0.3, 0.5
  host->CancelCalls("Tick");
  EXPECT_FALSE(host->IsCallPending("Tick"));
  Loop::StepSeconds(1.0f);
  EXPECT_EQ(host->repeats, 3);
}

TEST_F(RoutineTest, DestroyedNodesDelayedCallsNeverRun) {
  Host::pings = 0;
  host->CallLater("Ping", 0.1f);
  Destroy(node);
  Loop::StepSeconds(0.5f);
  // The 0.1 s delay is long past here, so a call that survived its node would have been counted.
  EXPECT_EQ(Host::pings, 0);
  EXPECT_EQ(Loop::NodeCount(), 0u);
}

TEST_F(RoutineTest, DelayOfZeroRunsOnTheNextFrame) {
  host->CallLater("Ping", 0);
  EXPECT_EQ(host->calls, 0);
  Loop::Step();
  EXPECT_EQ(host->calls, 1);
}

}  // namespace
