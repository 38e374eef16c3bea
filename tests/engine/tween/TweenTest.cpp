/*
 * Drives tweens and sequences by stepping the frame loop by hand, then compares values, callback
 * counts and callback order with figures worked out beforehand. A tween takes a getter, a setter,
 * an end value and a duration, and runs from the moment it is made; the returned handle is needed
 * just to control or query it. Sequences put tweens, waits and calls on one timeline. The loop,
 * the clock and the list of running tweens are shared by the whole process, so tests that compare
 * several runs reset the loop between them, and the one that changes the time scale sets it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // A float the tweens drive, with a count of setter calls.
  float value = 0;
  // Tells an untouched value from one that was set to the same number again.
  int sets = 0;
  // The lambdas capture the fixture, so the tween must not be stepped once the fixture is gone.
  // Linear easing keeps the expected values proportional to time: Number(10, 1) stands at 2 after
  // 0.2 s.
  Tween Number(float end, float duration) {
    return TweenValue(
               nullptr, [this] { return value; },
               [this](float v) {
                 value = v;
                 ++sets;
               },
               end, duration)
        .Eased(Ease::Linear);
  }
  // With the default step, n steps are n tenths of a second; the expected values below rest on
  // that.
  static void Steps(int n, float dt = 0.1f) { Loop::StepFrames(n, dt); }
};

TEST(EaseTest, StandardFormulasAtQuarterPoints) {
  struct Row {
    Ease ease;
    float at[5];  // t = 0, 0.25, 0.5, 0.75, 1
  };
  // The rows can be checked by hand from the usual formulas. At t = 0.25, InQuad gives 0.25² =
  // 0.0625 and OutQuad gives 1 - 0.75² = 0.4375. The Back and Elastic rows leave the range 0 to 1
  // on purpose, so easing results must not be clamped.
  const Row table[] = {
      {Ease::Linear, {0.000000, 0.250000, 0.500000, 0.750000, 1.000000}},
      {Ease::InSine, {0.000000, 0.076120, 0.292893, 0.617317, 1.000000}},
      {Ease::OutSine, {0.000000, 0.382683, 0.707107, 0.923880, 1.000000}},
      {Ease::InOutSine, {0.000000, 0.146447, 0.500000, 0.853553, 1.000000}},
      {Ease::InQuad, {0.000000, 0.062500, 0.250000, 0.562500, 1.000000}},
      {Ease::OutQuad, {0.000000, 0.437500, 0.750000, 0.937500, 1.000000}},
      {Ease::InOutQuad, {0.000000, 0.125000, 0.500000, 0.875000, 1.000000}},
      {Ease::InCubic, {0.000000, 0.015625, 0.125000, 0.421875, 1.000000}},
      {Ease::OutCubic, {0.000000, 0.578125, 0.875000, 0.984375, 1.000000}},
      {Ease::InOutCubic, {0.000000, 0.062500, 0.500000, 0.937500, 1.000000}},
      {Ease::InQuart, {0.000000, 0.003906, 0.062500, 0.316406, 1.000000}},
      {Ease::OutQuart, {0.000000, 0.683594, 0.937500, 0.996094, 1.000000}},
      {Ease::InOutQuart, {0.000000, 0.031250, 0.500000, 0.968750, 1.000000}},
      {Ease::InQuint, {0.000000, 0.000977, 0.031250, 0.237305, 1.000000}},
      {Ease::OutQuint, {0.000000, 0.762695, 0.968750, 0.999023, 1.000000}},
      {Ease::InOutQuint, {0.000000, 0.015625, 0.500000, 0.984375, 1.000000}},
      {Ease::InExpo, {0.000000, 0.005524, 0.031250, 0.176777, 1.000000}},
      {Ease::OutExpo, {0.000000, 0.823223, 0.968750, 0.994476, 1.000000}},
      {Ease::InOutExpo, {0.000000, 0.015625, 0.500000, 0.984375, 1.000000}},
      {Ease::InCirc, {0.000000, 0.031754, 0.133975, 0.338562, 1.000000}},
      {Ease::OutCirc, {0.000000, 0.661438, 0.866025, 0.968246, 1.000000}},
      {Ease::InOutCirc, {0.000000, 0.066987, 0.500000, 0.933013, 1.000000}},
      {Ease::InBack, {0.000000, -0.064137, -0.087698, 0.182590, 1.000000}},
      {Ease::OutBack, {0.000000, 0.817410, 1.087697, 1.064137, 1.000000}},
      {Ease::InOutBack, {0.000000, -0.099682, 0.500000, 1.099682, 1.000000}},
      {Ease::InElastic, {0.000000, -0.005524, -0.015625, 0.088388, 1.000000}},
      {Ease::OutElastic, {0.000000, 0.911612, 1.015625, 1.005524, 1.000000}},
      {Ease::InOutElastic, {0.000000, 0.011969, 0.500000, 0.988031, 1.000000}},
      {Ease::InBounce, {0.000000, 0.027344, 0.234375, 0.527344, 1.000000}},
      {Ease::OutBounce, {0.000000, 0.472656, 0.765625, 0.972656, 1.000000}},
      {Ease::InOutBounce, {0.000000, 0.117188, 0.500000, 0.882812, 1.000000}},
  };
  // Ties the table to the enum: an ease added ahead of InOutBounce without a row here makes the
  // counts differ.
  EXPECT_EQ(std::size(table), static_cast<std::size_t>(Ease::InOutBounce) + 1);
  const float ts[5] = {0, 0.25f, 0.5f, 0.75f, 1};
  for (const Row& row : table)
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(EaseValue(row.ease, ts[i]), row.at[i], 2e-6f)
          << EaseName(row.ease) << " at " << ts[i];
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCustomEasesApply) {
  float a = 0, b = 0;
  TweenValue(
      nullptr, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
  TweenValue(
      nullptr, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f)
      .Eased([](float t) { return t * t * t; });
  Steps(5);
  // Half way through, the default ease gives 1 - 0.5² = 0.75, where linear would give 0.5; the
  // custom cube gives 0.5³ = 0.125.
  EXPECT_NEAR(a, 0.75f, 1e-5f);
  EXPECT_NEAR(b, 0.125f, 1e-5f);
}

TEST_F(TweenTest, AnyValueThroughGetterAndSetter) {
  Color c = Color::White();
  Vec2 v{0, 0};
  Quat q = Quat::Identity();
  TweenValue(
      nullptr, [&] { return c; }, [&](Color x) { c = x; }, Color::Transparent(), 1)
      .Eased(Ease::Linear);
  TweenValue(
      nullptr, [&] { return v; }, [&](Vec2 x) { v = x; }, Vec2{4, -2}, 1)
      .Eased(Ease::Linear);
  TweenValue(
      nullptr, [&] { return q; }, [&](Quat x) { q = x; }, Quat::FromAngles(0, 90, 0), 1)
      .Eased(Ease::Linear);
  // This form is given its start value, 10, and so needs no getter.
  TweenBetween(nullptr, 10.0f, 20.0f, 1, [&](float x) { value = x; }).Eased(Ease::Linear);
  Steps(5);
  // Each tween is at its midpoint: white to transparent leaves 0.5 in alpha and red, and a 90
  // degree turn has covered 45.
  EXPECT_NEAR(c.a, 0.5f, 1e-4f);
  EXPECT_NEAR(c.r, 0.5f, 1e-4f);
  EXPECT_NEAR(v.x, 2, 1e-4f);
  EXPECT_NEAR(v.y, -1, 1e-4f);
  EXPECT_NEAR(Angle(q, Quat::Identity()), 45, 0.01f);
  EXPECT_NEAR(value, 15, 1e-4f);
}

TEST_F(TweenTest, MadeMidFrameFirstAdvancesNextFrame) {
  Tween t;
  // The hook makes the tween from inside a frame, in the input phase, which comes before that
  // frame's tween phase.
  int hook = Loop::AddHook(Loop::Phase::Input, [&] {
    if (Time::frames() == 2) t = Number(1, 1);
  });
  Steps(2);
  EXPECT_EQ(sets, 0);  // made in frame 2: untouched in frame 2's tween phase
  Steps(1);
  // One step's worth, not two: the frame in which the tween was made does not count towards its
  // time.
  EXPECT_NEAR(value, 0.1f, 1e-5f);
  // The hook refers to locals of this test, and the loop would go on calling it after they are
  // gone.
  Loop::RemoveHook(hook);
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndForever) {
  struct Case {
    LoopMode mode;
    int loops;
    float at15, atEnd;  // after 1.5 s and 2 s (1 s per loop, 0 → 10)
    bool endsAt2;
  };
  const Case cases[] = {
      {LoopMode::Repeat, 2, 5, 10, true},      {LoopMode::Alternate, 2, 5, 0, true},
      {LoopMode::Continue, 2, 15, 20, true}, {LoopMode::Alternate, 3, 5, 0, false},
      {LoopMode::Repeat, -1, 5, 0, false},
  };
  for (const Case& c : cases) {
    // Cases that do not end at 2 s leave a live tween behind. Without the reset it would go on
    // driving value, and its callbacks would count into variables of a finished iteration.
    Loop::Reset();
    value = 0;
    int loopsSeen = 0, done = 0;
    Tween t =
        Number(10, 1).Looping(c.loops, c.mode).WhenLooped([&] { ++loopsSeen; }).WhenDone([&] { ++done; });
    Steps(12);  // 1.2 s
    if (c.mode == LoopMode::Alternate) {
      // 0.2 s into the second loop: 10 - 2 = 8.
      EXPECT_NEAR(value, 8, 1e-3f);  // on its way back
    } else if (c.mode == LoopMode::Repeat) {
      EXPECT_NEAR(value, 2, 1e-3f);  // jumped back to the start
    }
    Steps(3);
    // At 1.5 s, Repeat and Alternate are both at 5, one rising and the other falling, which is why
    // 1.2 s is checked as well. Continue adds its second loop to the first: 10 + 5 = 15.
    EXPECT_NEAR(value, c.at15, 1e-3f) << static_cast<int>(c.mode) << " × " << c.loops;
    Steps(5);
    // atEnd is compared just for the cases that finish here; three loops, or endless ones, still
    // have time to run.
    if (c.endsAt2) {
      EXPECT_FLOAT_EQ(value, c.atEnd);
      EXPECT_FALSE(t.IsAlive());
      EXPECT_EQ(done, 1);
      // The last loop counts as a loop too, in addition to the completion callback.
      EXPECT_EQ(loopsSeen, 2);
    } else {
      EXPECT_TRUE(t.IsAlive());
      EXPECT_EQ(done, 0);
    }
  }
  // Forever keeps going.
  Loop::Reset();
  value = 0;
  Tween forever = Number(10, 1).Looping(-1);
  // 10.5 s: ten whole loops and half of the eleventh, hence LoopsDone 10 and a value of 5.
  Steps(105);
  EXPECT_TRUE(forever.IsAlive());
  EXPECT_EQ(forever.LoopsDone(), 10);
  EXPECT_NEAR(value, 5, 1e-3f);
}

TEST_F(TweenTest, DelayReadsTheStartValueWhenItEnds) {
  int started = 0;
  Number(10, 1).Delayed(0.5f).WhenStarted([&] {
    ++started;
    EXPECT_FLOAT_EQ(value, 4);  // the start value is read now
  });
  Steps(3);
  value = 4;  // changed during the delay
  // 0.4 s in, still inside the 0.5 s delay: neither the setter nor the start callback may have
  // run.
  Steps(1);
  EXPECT_EQ(sets, 0);
  EXPECT_EQ(started, 0);
  Steps(6);  // 0.5 s into the tween
  EXPECT_EQ(started, 1);
  // The tween runs from 4 to 10, so half way is 4 + 3 = 7. Had the start been read when the tween
  // was made, this would be 5.
  EXPECT_NEAR(value, 7, 1e-3f);
  Steps(6);
  EXPECT_FLOAT_EQ(value, 10);
}

TEST_F(TweenTest, RelativeAndFrom) {
  Node* n = Node::Create("n");
  Transform* t = &n->transform();
  t->SetLocalPosition({2, 1, 0});
  // Relative adds the 3 to the starting x: it runs from 2 to 5 and passes 3.5 half way. The y
  // tween below takes its 5 as an absolute end, from 1 through 3.
  TweenLocalMoveX(t, 3, 1).Relative().Eased(Ease::Linear);
  TweenLocalMoveY(t, 5, 1).Eased(Ease::Linear);  // another axis at the same time
  Steps(5);
  EXPECT_NEAR(t->localPosition().x, 3.5f, 1e-4f);
  EXPECT_NEAR(t->localPosition().y, 3, 1e-4f);
  // Eleven steps in all for a tween of one second: the spare one makes sure that summed float
  // steps reach the end, where the value must be exact.
  Steps(6);
  EXPECT_EQ(t->localPosition(), (Vec3{5, 5, 0}));

  // From: starts at the given value, ends where the transform was.
  Node* m = Node::Create("m");
  m->transform().SetLocalScale({1, 1, 1});
  // FromValue swaps the roles: the scale starts at 3 and runs to its present 1, so a tenth of the
  // way is 3 - 0.2 = 2.8.
  TweenScale(&m->transform(), 3.0f, 1).FromValue().Eased(Ease::Linear);
  Steps(1);
  EXPECT_NEAR(m->transform().localScale().x, 2.8f, 1e-4f);
  Steps(10);
  EXPECT_EQ(m->transform().localScale(), Vec3::One());
}

TEST_F(TweenTest, CallbacksInOrder) {
  std::vector<std::string> log;
  Number(1, 0.3f)
      .WhenStarted([&] { log.push_back("start"); })
      .WhenUpdated([&] { log.push_back("update"); })
      .WhenDone([&] { log.push_back("done"); })
      .WhenKilled([&] { log.push_back("killed"); });
  Steps(5);
  // Three steps of 0.1 s fill the 0.3 s, giving three updates, and the two further steps add
  // nothing. The killed callback also runs after a normal end, behind done, so cleanup placed
  // there covers both ways out.
  EXPECT_EQ(log,
            (std::vector<std::string>{"start", "update", "update", "update", "done", "killed"}));
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  // The capture has to exist before the step in which the callback throws.
  LogCapture capture;
  Tween t = Number(1, 0.2f).WhenStarted([] { throw std::runtime_error("boom"); });
  Steps(3);
  EXPECT_TRUE(capture.Contains("Exception : boom"));
  // The exception stays inside the callback: the tween still reaches its end and finishes as
  // usual.
  EXPECT_FLOAT_EQ(value, 1);
  EXPECT_FALSE(t.IsAlive());
}

TEST_F(TweenTest, PauseFinishAndStaleHandles) {
  Tween t = Number(10, 1);
  Steps(2);
  t.Pause();
  Steps(5);
  // The five paused steps count for nothing, so one more step after Play gives 3 rather than 8.
  EXPECT_NEAR(value, 2, 1e-4f);
  t.Play();
  Steps(1);
  EXPECT_NEAR(value, 3, 1e-4f);

  int done = 0;
  t.WhenDone([&] { ++done; });
  // Finish jumps to the end value and runs the completion callback at once, without waiting for a
  // step. The callback was attached to a tween already under way.
  t.Finish();
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t.IsAlive());

  // The old handle never reaches the tween that reuses its slot.
  Steps(1);
  Tween next = Number(0, 1);
  // Both calls go through the handle of a finished tween and must do nothing; if handles were
  // matched by slot alone, they would hit next.
  t.Kill();
  t.Pause();
  EXPECT_TRUE(next.IsAlive());
  EXPECT_FALSE(next.IsPaused());
  EXPECT_EQ(RunningTweenCount(), 1u);
}

TEST_F(TweenTest, SequenceRunsSeveralCallbacksInOneFrameInOrder) {
  std::vector<int> ran;
  Sequence seq = Sequence::Create();
  for (int k = 0; k < 20; ++k) {
    seq.ThenCall([&ran, k] { ran.push_back(k); });
    // No wait follows the last call, so the timeline ends together with it, at 19 × 0.003 = 0.057
    // s.
    if (k < 19) seq.ThenWait(0.003f);
  }
  // One frame lasts about 0.0167 s: call 5, at 0.015, falls inside it and call 6, at 0.018, does
  // not.
  Loop::Step(1.0f / 60);
  // Steps at 0, 0.003, …, 0.015 fall into the first 1/60 s frame.
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // Four frames in all reach about 0.067 s, past the end at 0.057.
  Loop::StepFrames(3, 1.0f / 60);
  std::vector<int> all;
  for (int k = 0; k < 20; ++k) all.push_back(k);
  EXPECT_EQ(ran, all);
  EXPECT_FALSE(seq.IsAlive());
}

// N callbacks s apart (built as the weave builds them: a call, a wait, a call, …) fire exactly
// N times, in order, whatever the spacing, with the loop stepped at 1/60 s. A step that lies a
// hair past a frame's time must not fire in that frame and again in the next.
struct CallbackSpacing {
  int count;
  double spacing;
  // GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter in
  // failure messages, in place of a dump of its bytes.
  friend void PrintTo(const CallbackSpacing& c, std::ostream* os) {
    *os << c.count << " callbacks " << c.spacing << " s apart";
  }
};

class SequenceSpacing : public ::testing::TestWithParam<CallbackSpacing> {};

TEST_P(SequenceSpacing, EachCallbackFiresExactlyOnceInOrder) {
  const auto [count, spacing] = GetParam();
  std::vector<int> ran;
  Sequence seq = Sequence::Create();
  for (int k = 0; k < count; ++k) {
    seq.ThenCall([&ran, k] { ran.push_back(k); });
    if (k < count - 1) seq.ThenWait(static_cast<float>(spacing));
  }
  const double length = spacing * (count - 1);
  // The frames needed, rounded up, plus three to spare. For 50 calls 0.01 s apart the length is
  // 0.49 s, or 29.4 frames, so 33 are allowed. The limit also stops the test when a sequence fails
  // to end.
  const int frames = static_cast<int>(std::ceil(length * 60)) + 3;
  for (int f = 0; f < frames && seq.IsAlive(); ++f) Loop::Step(1.0f / 60);
  EXPECT_FALSE(seq.IsAlive());
  std::vector<int> want(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) want[static_cast<std::size_t>(k)] = k;
  // Checked apart from the contents, so that a lost or doubled callback shows directly as a wrong
  // count.
  EXPECT_EQ(ran.size(), want.size());
  EXPECT_EQ(ran, want);
}

// The same timelines repeated three times: each callback once per loop, the loops in order.
TEST_P(SequenceSpacing, EachCallbackFiresOncePerLoop) {
  const auto [count, spacing] = GetParam();
  std::vector<int> ran;
  Sequence seq = Sequence::Create();
  for (int k = 0; k < count; ++k) {
    seq.ThenCall([&ran, k] { ran.push_back(k); });
    // With no wait after the last call, the end of one loop and the start of the next fall at the
    // same moment. Both calls are due there, and each must run once.
    if (k < count - 1) seq.ThenWait(static_cast<float>(spacing));
  }
  seq.Looping(3, LoopMode::Repeat);
  // A generous limit: it reckons with count gaps per loop where there are count - 1, and adds six
  // frames. For 50 calls 0.01 s apart it allows about 96 frames where some 89 are needed.
  const int frames = static_cast<int>(std::ceil(3 * spacing * count * 60)) + 6;
  for (int f = 0; f < frames && seq.IsAlive(); ++f) Loop::Step(1.0f / 60);
  EXPECT_FALSE(seq.IsAlive());
  std::vector<int> want;
  for (int loop = 0; loop < 3; ++loop)
    for (int k = 0; k < count; ++k) want.push_back(k);
  EXPECT_EQ(ran.size(), want.size());
  EXPECT_EQ(ran, want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SequenceSpacing,
    ::testing::Values(CallbackSpacing{50, 0.01}, CallbackSpacing{60, 0.05},
                      CallbackSpacing{30, 1.0 / 60}, CallbackSpacing{100, 0.005},
                      CallbackSpacing{300, 0.003}, CallbackSpacing{50, 0.0099}),
    [](const ::testing::TestParamInfo<CallbackSpacing>& info) {
      char name[48];  // "50_every_0_01s"
      std::snprintf(name, sizeof name, "%d_every_%.4gs", info.param.count, info.param.spacing);
      std::string s = name;
      // GoogleTest accepts just letters, digits and underscores in these names, and they must
      // differ from each other, so a new row needs its own pair of count and spacing as printed.
      std::replace(s.begin(), s.end(), '.', '_');
      return s;
    });

TEST_F(TweenTest, FinishingASequenceFromItsOwnCallbackRunsEachStepOnce) {
  std::vector<int> ran;
  Sequence seq = Sequence::Create();
  for (int k = 0; k < 5; ++k)
    seq.ThenCall([&ran, &seq, k] {
         ran.push_back(k);
         // The sequence is finished while one of its own steps is running. Steps 2, 3 and 4 must
         // still follow in order, and step 1 must not be entered again.
         if (k == 1) seq.Finish();
       })
        .ThenWait(0.1f);
  Steps(2);
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(seq.IsAlive());
}

TEST_F(TweenTest, SequenceLayoutAndOrderWithinOneFrame) {
  Node* n = Node::Create("n");
  Transform* t = &n->transform();
  std::vector<std::string> log;
  // A: x 0 → 1; then a callback; then B: x → 3 (reads its start after A and the callback).
  Sequence::Create(t)
      .Then(TweenLocalMoveX(t, 1, 0.02f).WhenDone([&] { log.push_back("A done"); }))
      .ThenCall([&] {
        // The cast cuts off the fraction, so "x=1" appears just when A has fully reached its end
        // before the callback runs.
        log.push_back("call x=" + std::to_string(static_cast<int>(t->localPosition().x)));
        // Moves x away from A's end, so that B's start value shows whether it was read before or
        // after this callback.
        t->SetLocalPosition({2, 0, 0});
      })
      .Then(TweenLocalMoveX(t, 3, 0.02f).WhenStarted([&] {
        log.push_back("B start x=" + std::to_string(static_cast<int>(t->localPosition().x)));
      }))
      .WhenDone([&] { log.push_back("seq done"); });
  // Both tweens together take 0.04 s, so one step has to carry the sequence through each stage in
  // order rather than jump to the end state.
  Steps(1);  // 0.1 s: the whole timeline in one frame
  EXPECT_EQ(log, (std::vector<std::string>{"A done", "call x=1", "B start x=2", "seq done"}));
  EXPECT_FLOAT_EQ(t->localPosition().x, 3);
}

TEST_F(TweenTest, SequenceJoinInsertPrependAndLoops) {
  float a = 0, b = 0, c = 0;
  // The float is captured by reference, so a, b and c have to outlive the sequence.
  auto lin = [](float& f, float end, float d) {
    return TweenValue(
               nullptr, [&f] { return f; }, [&f](float v) { f = v; }, end, d)
        .Eased(Ease::Linear);
  };
  int calls = 0;
  // Once WaitFirst has moved it all by 0.5 s, a runs from 0.5 to 1.5, b from 0.5 to 1, the call
  // falls at 0.7 and c runs from 2 to 2.5.
  Sequence seq = Sequence::Create()
                     .Then(lin(a, 1, 1))         // 0 … 1
                     .With(lin(b, 1, 0.5f))      // 0 … 0.5
                     .At(1.5f, lin(c, 1, 0.5f))  // 1.5 … 2
                     .CallAt(0.2f, [&] { ++calls; })
                     .WaitFirst(0.5f)  // everything half a second later
                     .Looping(2, LoopMode::Repeat);
  // The length of one loop: c ends at 2, plus the half second in front. The second loop is not
  // included.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
  Steps(5);  // 0.5
  EXPECT_NEAR(a, 0, 1e-4f);
  EXPECT_EQ(calls, 0);
  Steps(5);  // 1.0
  EXPECT_NEAR(a, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(calls, 1);
  Steps(12);  // 2.2
  // 0.2 s into c's half second: 0.4 of the way.
  EXPECT_NEAR(c, 0.4f, 1e-4f);
  Steps(5);  // 2.7: second loop, back at the start values
  // 0.2 s into the second loop, which is still in its leading wait. The values must already be
  // back at their starts, not left at the previous loop's end until each tween begins.
  EXPECT_FLOAT_EQ(a, 0);
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_FLOAT_EQ(c, 0);
  Steps(23);  // 5.0
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(c, 1);
  EXPECT_FALSE(seq.IsAlive());
}

TEST_F(TweenTest, SequenceYoyoPlaysBackwardsThroughANestedSequence) {
  std::vector<std::string> log;
  // The inner sequence lasts one second, with its callback at the very end, which is also where
  // the outer one turns round.
  Sequence inner = Sequence::Create().Then(Number(10, 1)).ThenCall([&] { log.push_back("inner"); });
  Sequence::Create()
      .ThenCall([&] { log.push_back("first"); })
      .Then(inner)
      .ThenCall([&] { log.push_back("last"); })
      .Looping(2, LoopMode::Alternate)
      .WhenDone([&] { log.push_back("done"); });
  Steps(5);
  EXPECT_NEAR(value, 5, 1e-3f);
  Steps(10);  // 1.5: half way back; a callback at the turning point runs once
  EXPECT_NEAR(value, 5, 1e-3f);
  // Going back, "inner" and "last" lie exactly at the turning point, where they have just run, so
  // they are not logged again.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "inner", "last"}));
  Steps(6);
  EXPECT_FLOAT_EQ(value, 0);
  // The way back reaches time 0 at 2 s and runs "first" a second time, before the completion
  // callback.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "inner", "last", "first", "done"}));
}

TEST_F(TweenTest, RealTimeTweenAdvancesWhilePaused) {
  float game = 0, real = 0;
  TweenValue(
      nullptr, [&] { return game; }, [&](float v) { game = v; }, 1.0f, 1.0f);
  TweenValue(
      nullptr, [&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
      .Unscaled();
  // A scale of 0 stops game time while the loop is still stepped with real time.
  Time::SetScale(0);
  Steps(5);
  // Exactly 0: the scaled tween has made no progress at all. The unscaled one is half way through
  // its default ease, at 0.75.
  EXPECT_EQ(game, 0);
  EXPECT_NEAR(real, 0.75f, 1e-4f);
  // Put back for the second half of this test, and because the clock is shared with other tests.
  Time::SetScale(1);
  Steps(5);
  EXPECT_NEAR(game, 0.75f, 1e-4f);
}

TEST_F(TweenTest, KillByTargetSkipsTheCompletion) {
  Node* n = Node::Create("n");
  Node* other = Node::Create("other");
  Transform* t = &n->transform();
  int done = 0, killed = 0;
  TweenLocalMoveX(t, 5, 1).WhenDone([&] { ++done; }).WhenKilled([&] { ++killed; });
  TweenScale(t, 2.0f, 1).WhenDone([&] { ++done; });
  Tween keeps = TweenLocalMoveX(&other->transform(), 5, 1);
  // Inside a sequence: the step stops, the rest of the timeline goes on.
  float f = 0;
  int seqDone = 0;
  Sequence::Create()
      .Then(TweenLocalMoveY(t, 5, 1))
      .With(TweenValue(
          nullptr, [&] { return f; }, [&](float v) { f = v; }, 1.0f, 1.0f))
      .WhenDone([&] { ++seqDone; });
  Steps(3);
  const Vec3 at = t->localPosition();
  // Three: the x move, the scale and the y move inside the sequence. The sequence was made without
  // a target and is not counted.
  EXPECT_EQ(KillTweens(t), 3);
  Steps(10);
  EXPECT_EQ(done, 0);
  // The x move alone carries a killed callback, and none of the done callbacks ran.
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(t->localPosition(), at);
  // Killing one step leaves the joined tween running to its end, and the sequence still completes.
  EXPECT_FLOAT_EQ(f, 1);
  EXPECT_EQ(seqDone, 1);
  EXPECT_FALSE(keeps.IsAlive());
  EXPECT_FLOAT_EQ(other->transform().localPosition().x, 5);

  // With completion: jumps to the end and completes.
  TweenLocalMoveX(t, 9, 1).WhenDone([&] { ++done; });
  Steps(1);
  // With true, the tween is taken to its end value and its completion callback runs, in contrast
  // to the plain kill above.
  EXPECT_EQ(KillTweens(t, true), 1);
  EXPECT_FLOAT_EQ(t->localPosition().x, 9);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(RunningTweenCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetEndsWithoutTouchingIt) {
  Node* n = Node::Create("n");
  // One counter takes in setter, completion, kill and sequence calls, so a stray call of either
  // kind after the destruction shows up.
  int calls = 0;
  Tween onNode = TweenValue(
                     n, [] { return 0.0f; }, [&](float) { ++calls; }, 1.0f, 1.0f)
                     .WhenDone([&] { ++calls; })
                     .WhenKilled([&] { ++calls; });
  Tween onTransform = TweenScale(&n->transform(), 2.0f, 1).WhenKilled([&] { ++calls; });
  Sequence seq =
      Sequence::Create(n).Then(TweenLocalMoveX(&n->transform(), 1, 1)).ThenCall([&] { ++calls; });
  Steps(2);
  // The setter has already run during the two steps, so the later check compares with this count
  // rather than with 0.
  const int before = calls;
  // A sequence counts as one entry; the tween inside it is not counted separately.
  EXPECT_EQ(RunningTweenCount(), 3u);
  Destroy(n);
  Steps(20);
  // Unlike a kill, losing the target is silent: even the killed callbacks stay quiet, since they
  // might reach into the destroyed node.
  EXPECT_EQ(calls, before);
  EXPECT_FALSE(onNode.IsAlive());
  EXPECT_FALSE(onTransform.IsAlive());
  EXPECT_FALSE(seq.IsAlive());
  EXPECT_EQ(RunningTweenCount(), 0u);
}

TEST_F(TweenTest, RotationShortestWayAndFullTurns) {
  Node* n = Node::Create("n");
  Transform* t = &n->transform();
  t->SetLocalAngles({0, 0, 350});
  TweenLocalRotate(t, {0, 0, 10}, 1).Eased(Ease::Linear);
  Steps(5);  // through 0, not the long way round through 180
  // Compares the rotations themselves: the z angle could read as 0 or as just under 360 at this
  // point. From 350 to 10 the short way is 20 degrees, with 0 in the middle.
  EXPECT_LT(Angle(t->localRotation(), Quat::Identity()), 0.01f);
  Steps(6);
  EXPECT_NEAR(t->localAngles().z, 10, 1e-3f);

  // 0 → 720: two whole turns.
  t->SetLocalAngles({0, 0, 0});
  // As orientations, 0 and 720 are the same, so the shortest way would not turn at all; FullTurns
  // keeps the whole angle. 720 degrees in 0.8 s makes 90 a step.
  TweenLocalRotate(t, {0, 0, 720}, 0.8f, RotateMode::FullTurns).Eased(Ease::Linear);
  std::vector<float> z;
  for (int i = 0; i < 8; ++i) {
    Steps(1);
    z.push_back(t->localAngles().z);
  }
  const float expect[] = {90, 180, 270, 0, 90, 180, 270, 0};
  for (int i = 0; i < 8; ++i) {
    // Measures the distance round the circle: 359.99 against an expected 0 counts as 0.01, not
    // 359.99.
    float diff = std::fmod(std::fabs(z[static_cast<std::size_t>(i)] - expect[i]), 360.0f);
    EXPECT_LT(std::min(diff, 360 - diff), 0.05f) << "step " << i;
  }
}

TEST_F(TweenTest, PunchSwingsAndReturnsToItsStart) {
  Node* n = Node::Create("n");
  Transform* t = &n->transform();
  t->SetLocalPosition({1, 2, 3});
  TweenPunchScale(t, {0.2f, 0.2f, 0.2f}, 0.7f, {.vibrato = 10, .elasticity = 1}).Eased(Ease::Linear);
  TweenPunchMove(t, {0, 4, 0}, 0.7f, {.vibrato = 3, .elasticity = 0}).Eased(Ease::Linear);
  float maxScale = 1, minScale = 1, minY = 2, maxY = 2;
  for (int i = 0; i < 70; ++i) {
    // Fine steps of 0.01 s, 70 for the 0.7 s, so that the samples land close to the peak of each
    // swing.
    Loop::Step(0.01f);
    maxScale = std::max(maxScale, t->localScale().x);
    minScale = std::min(minScale, t->localScale().x);
    maxY = std::max(maxY, t->localPosition().y);
    minY = std::min(minY, t->localPosition().y);
  }
  EXPECT_NEAR(maxScale, 1.2f, 0.02f);  // the first swing reaches the punch
  EXPECT_LT(minScale, 0.85f);          // elasticity 1 swings back past the start
  // The start of 2 plus the punch of 4.
  EXPECT_NEAR(maxY, 6, 0.05f);
  EXPECT_GE(minY, 2);  // elasticity 0 never goes below the start
  // Exact equality: a punch must leave no remainder behind, or repeated punches would make the
  // object drift.
  EXPECT_EQ(t->localScale(), Vec3::One());
  EXPECT_EQ(t->localPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TweenTest, ShakeStaysInItsStrengthAndEndsAtItsStart) {
  auto run = [](std::vector<Vec3>& path) {
    Loop::Reset();
    // Both runs need the same seed and a newly reset loop; otherwise their paths could not be
    // compared point by point.
    Random::Seed(7);
    Node* n = Node::Create("n");
    Transform* t = &n->transform();
    t->SetLocalPosition({10, 20, 0});
    TweenShakeMove(t, 0.5f, Vec3{0, 5, 0}, {.vibrato = 10, .randomness = 90, .fadeOut = true});
    for (int i = 0; i < 50; ++i) {
      Loop::Step(0.01f);
      path.push_back(t->localPosition());
    }
  };
  std::vector<Vec3> a, b;
  run(a);
  run(b);
  EXPECT_EQ(a, b);  // the same seed shakes the same way
  float furthest = 0;
  for (const Vec3& p : a) {
    // Axes with no strength are held exactly, not just nearly, at their start.
    EXPECT_EQ(p.x, 10);
    EXPECT_EQ(p.z, 0);
    EXPECT_LE(std::fabs(p.y - 20), 5.0001f);
    furthest = std::max(furthest, std::fabs(p.y - 20));
  }
  // Guards against a shake that passes the limits above by hardly moving.
  EXPECT_GT(furthest, 1);
  EXPECT_EQ(a.back(), (Vec3{10, 20, 0}));

  // Rotation shake with snapping: whole degrees about z only, back to the start.
  Loop::Reset();
  Node* n = Node::Create("r");
  Transform* t = &n->transform();
  TweenShakeRotate(t, 0.3f, Vec3{0, 0, 15}, {.vibrato = 6, .snapping = true});
  for (int i = 0; i < 30; ++i) {
    Loop::Step(0.01f);
    Vec3 e = t->localAngles();
    EXPECT_NEAR(e.x, 0, 1e-3f);
    // Angles are read from 0 up to 360, so a swing to the negative side is mapped back: 350
    // becomes -10. Without this the limit of 15 would fail on half of the swings.
    float z = e.z > 180 ? e.z - 360 : e.z;
    // With snapping the angle is a whole number of degrees; the allowance covers the way through a
    // quaternion and back.
    EXPECT_NEAR(z, std::round(z), 2e-3f);
    EXPECT_LE(std::fabs(z), 15.001f);
  }
  EXPECT_LT(Angle(t->localRotation(), Quat::Identity()), 1e-3f);
}

}  // namespace
