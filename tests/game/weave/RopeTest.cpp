#include <cmath>

#include "WeaveFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/PolylineDisplay.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/SewingCoilFX.h"

using namespace engine;
using namespace loom;

namespace {

class RopeTest : public loomtest::WeaveFixture {
 protected:
  Rope* Take() {
    Rope* rope = ropes->GetAvailableRope();
    rope->node()->SetShown(true);
    return rope;
  }
  PolylineDisplay* Line(Rope* rope) { return rope->Get<PolylineDisplay>(); }
};

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST_F(RopeTest, PointCountRoundsHalfToEvenWithinTheLimits) {
  Rope* rope = Take();
  const std::pair<float, int> cases[] = {{0, 5}, {1, 5}, {2.75f, 6}, {3.25f, 6},
                                         {4.25f, 8}, {4.75f, 10}, {9.5f, 19}, {12, 20}};
  for (auto [length, points] : cases) {
    EXPECT_EQ(rope->PointCount(length), points) << length;
    rope->InitRope({0, 0, 0}, Color::White(), false);
    rope->MoveToTarget({length, 0, 0}, false);
    EXPECT_EQ(Line(rope)->pointCount(), points) << length;
  }
}

// The thread runs from its start to a target that moves, waving on the way but pinned at both
// ends, and stays until its last move.
TEST_F(RopeTest, RunsFromStartToAMovingTarget) {
  Rope* rope = Take();
  const Vec3 start{-2, -4, 0};
  rope->InitRope(start, Color::Hex(0x33AA55), false);
  EXPECT_EQ(Line(rope)->pointCount(), 0);  // nothing until the first move
  rope->MoveToTarget({2, 0, 0}, false);       // drawn at once
  ASSERT_GT(Line(rope)->pointCount(), 0);
  ExpectNear(Line(rope)->points().front(), start, "start");
  ExpectNear(Line(rope)->points().back(), {2, 0, 0}, "end");
  std::vector<Vec3> before = Line(rope)->points();

  Loop::StepFrames(5, 0.05f);
  EXPECT_GT(rope->phaseAccumulator, 0.4f);
  EXPECT_NE(Line(rope)->points(), before);  // the wave travels
  // The wave is strongest at the start: it sways by up to its amplitude there.
  EXPECT_LE(Distance(Line(rope)->points().front(), start), rope->waveAmplitude + 1e-4f);
  ExpectNear(Line(rope)->points().back(), {2, 0, 0}, "end while waving");

  rope->MoveToTarget({3, 2, 0}, false);
  ExpectNear(Line(rope)->points().back(), {3, 2, 0}, "new end");
  Loop::StepSeconds(2);
  EXPECT_TRUE(rope->node()->shown());
  EXPECT_TRUE(rope->IsDrawing());

  rope->MoveToTarget({1, 1, 0}, true);
  for (Vec3 p : Line(rope)->points()) ExpectNear(p, {1, 1, 0}, "a point");
  Loop::StepSeconds(0.45f, 0.05f);
  EXPECT_TRUE(rope->node()->shown());
  Loop::StepSeconds(0.1f, 0.05f);
  EXPECT_FALSE(rope->node()->shown());
  EXPECT_FALSE(rope->IsDrawing());
  EXPECT_EQ(ropes->GetAvailableRope(), rope);
}

// The S-curve pushes its first half to one side and its second to the other; the arc lifts it.
TEST_F(RopeTest, CurveShapeArcAndFadingWave) {
  Rope* rope = Take();
  rope->waveAmplitude = 0;
  rope->InitRope({0, 0, 0}, Color::White(), false);
  rope->MoveToTarget({10, 0, 0}, false);
  Vec3 quarter = Rope::CalculateBezierPoint(0.25f, {0, 0, 0}, {2, -2, 0}, {8, 2, 0}, {10, 0, 0});
  EXPECT_LT(quarter.y, 0);
  // side = dir × z = (0, −1, 0) for a thread going +x
  const auto& flat = Line(rope)->points();
  EXPECT_LT(flat[flat.size() / 4].y, -0.1f);
  EXPECT_GT(flat[flat.size() * 3 / 4].y, 0.1f);

  rope->InitRope({0, 0, 0}, Color::White(), true);
  rope->MoveToTarget({10, 0, 0}, false);
  const auto& arched = Line(rope)->points();
  EXPECT_GT(arched[arched.size() / 2].y, 3);  // 0.75 × arcHeight × length at the middle

  // The wave is strongest at the start and gone at the end.
  rope->waveAmplitude = 0.1f;
  rope->phaseAccumulator = 1.3f;
  rope->DrawPoints();
  ExpectNear(Line(rope)->points().back(), {10, 0, 0}, "end pinned");
}

TEST_F(RopeTest, PoolGivesTheFirstHiddenRopeOrNone) {
  Rope* a = Take();
  Rope* b = Take();
  EXPECT_EQ(a, ropes->ropePool[0].get());
  EXPECT_EQ(b, ropes->ropePool[1].get());
  a->node()->SetShown(false);
  EXPECT_EQ(ropes->GetAvailableRope(), a);
  a->node()->SetShown(true);
  Take();
  Take();
  EXPECT_EQ(ropes->GetAvailableRope(), nullptr);
  EXPECT_EQ(RopeController::instance, ropes);
}

// Each rope colours only itself; a hide left over from a rope's last use never hides its next.
TEST_F(RopeTest, RopesKeepTheirOwnColourAndUse) {
  Rope* a = Take();
  Rope* b = Take();
  a->InitRope({0, 0, 0}, Color::Hex(0xFF0000), false);
  b->InitRope({0, 0, 0}, Color::Hex(0x0000FF), false);
  EXPECT_NE(a->ropeMat, b->ropeMat);
  EXPECT_EQ(a->ropeMat->color(), Color::Hex(0xFF0000));
  EXPECT_EQ(Line(b)->firstColor(), Color::Hex(0x0000FF));
  EXPECT_EQ(Line(b)->firstWidth(), 0.2f);

  a->MoveToTarget({1, 0, 0}, true);   // hide due in 0.5 s
  Loop::Step(0.1f);
  a->node()->SetShown(false);        // hidden early (scene reset of the pool)
  Rope* again = Take();
  ASSERT_EQ(again, a);
  again->InitRope({0, 0, 0}, Color::White(), true);
  again->MoveToTarget({2, 0, 0}, false);
  Loop::StepSeconds(1, 0.05f);
  EXPECT_TRUE(again->node()->shown());
}

class SpoolTest : public loomtest::WeaveFixture {
 protected:
  void SetUp() override {
    WeaveFixture::SetUp();
    materials = {Material::Create("red"), Material::Create("blue")};
    SewingCoilFX::activeMaterials = &materials;
  }
  SewingCoilFX* Spool() {
    SewingCoilFX* fx = SewingCoilFX::Create(nullptr);
    fx->node()->SetShown(true);
    return fx;
  }
  std::vector<MaterialPtr> materials;
};

TEST_F(SpoolTest, InitSharesTheColoursMaterialAndResets) {
  SewingCoilFX* a = Spool();
  SewingCoilFX* b = Spool();
  a->transform().SetLocalScale({0, 0, 0});
  a->transform().SetAngles({0, 45, 0});
  a->Init(1);
  b->Init(1);
  EXPECT_EQ(a->id, 1);
  EXPECT_EQ(a->transform().localScale(), Vec3::One());
  EXPECT_EQ(a->transform().rotation(), Quat{});
  auto* meshA = a->meshes[0].get();
  EXPECT_EQ(meshA->baseMaterial(), materials[1]);
  EXPECT_EQ(b->meshes[0]->baseMaterial(), meshA->baseMaterial());
  EXPECT_NE(meshA->baseMaterials()[1], materials[1]);  // the wooden core keeps its own
  EXPECT_NE(a->animator.get(), nullptr);

  LogCapture log;
  a->Init(7);
  EXPECT_TRUE(log.Contains("no open-coil material for colour 7", LogLevel::Warning));
}

TEST_F(SpoolTest, WindingAndUnwindingPlayAtTheGivenSpeed) {
  SewingCoilFX* fx = Spool();
  fx->Init(0);
  fx->Winding(3);
  Loop::Step(0.01f);
  EXPECT_TRUE(fx->animator->IsInState("Winding"));
  EXPECT_EQ(fx->animator->speed(), 3.0f);
  Loop::StepSeconds(0.3f, 0.02f);  // 0.5 s clip at speed 3: over, back to rest
  EXPECT_TRUE(fx->animator->IsInState("Idle"));

  fx->Unwinding(1.8f);
  Loop::Step(0.01f);
  EXPECT_TRUE(fx->animator->IsInState("Unwinding"));
  EXPECT_EQ(fx->animator->speed(), 1.8f);
  Loop::StepSeconds(2, 0.02f);
  EXPECT_TRUE(fx->animator->IsInState("Unwinding"));  // for as long as the spool is kept
}

TEST_F(SpoolTest, HidingStopsItsTweens) {
  SewingCoilFX* fx = Spool();
  fx->Init(0);
  TweenScale(&fx->transform(), 0.f, 0.5f);
  Loop::Step(0.1f);
  EXPECT_TRUE(IsTweening(&fx->transform()));
  fx->node()->SetShown(false);
  EXPECT_FALSE(IsTweening(&fx->transform()));
}

}  // namespace
