/*
 * Drives the looping and one-shot motion behaviours frame by frame and compares transforms,
 * colours and texture offsets with values worked out from their durations. The usual path is to
 * build a hidden node, add and wire the behaviour, show it, run game time and read the node back.
 * Many cases then hide or disable it midway, because a motion that resumed from a half-moved state
 * would drift a little further with each showing. Random behaviours are seeded first.
 */
#include <cmath>
#include <functional>
#include <string>

#include "FxFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiShapes.h"
#include "game/ui/fx/BounceAnimation.h"
#include "game/ui/fx/FloatingAnimation.h"
#include "game/ui/fx/RawImgMovement.h"
#include "game/ui/fx/RotateSelf.h"
#include "game/ui/fx/StarAnimations.h"
#include "game/ui/fx/boxAnimation.h"
#include "game/ui/fx/giftRocker.h"
#include "game/ui/fx/pressAnimation.h"
#include "game/ui/fx/scaleAnimation.h"
#include "game/ui/fx/spiningWheelAni.h"

using namespace engine;
using namespace loom;

namespace {

class MotionTest : public FxFixture {};

// Local angles come back as 0 to 360, so a tilt of −5 reads as 355. Anything above 180 is moved
// down a full turn, which gives −5 again and lets the swings be compared around zero.
float Z(Node* n) {
  float z = n->transform().localAngles().z;
  return z > 180 ? z - 360 : z;
}

// The pulse multiplies every axis of the scale it was created with by 1.05: (2, 2, 1) becomes
// (2.1, 2.1, 1.05) after 1.1 s and is back after 2.2 s.
TEST_F(MotionTest, ScalePulsesFromItsCreatedScaleAndBack) {
  Node* n = Hidden("Pulse");
  n->transform().SetLocalScale({2, 2, 1});
  n->Add<scaleAnimation>();
  n->SetShown(true);

  Run(1.1f);
  EXPECT_NEAR(n->transform().localScale().x, 2.1f, 1e-3f);
  EXPECT_NEAR(n->transform().localScale().z, 1.05f, 1e-3f);
  Run(1.1f);
  EXPECT_NEAR(n->transform().localScale().x, 2.0f, 1e-3f);

  // Hidden mid-pulse, shown again: it starts over from the created scale.
  Run(0.5f);
  n->SetShown(false);
  float hiddenAt = n->transform().localScale().x;
  EXPECT_GT(hiddenAt, 2.01f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(n->transform().localScale().x, hiddenAt);  // the pulse stopped
  // Hiding leaves the scale where it stopped; it is the showing that snaps it to 2, before any
  // frame runs. Growing from the stopped scale instead would make the peak climb past 2.1.
  n->SetShown(true);
  EXPECT_FLOAT_EQ(n->transform().localScale().x, 2.0f);
  Run(1.1f);
  EXPECT_NEAR(n->transform().localScale().x, 2.1f, 1e-3f);
}

// Every looping behaviour stops its motion when the behaviour itself is disabled.
TEST_F(MotionTest, DisablingTheBehaviourStopsItsTween) {
  // The component is returned as its base type so that one loop can disable any of the behaviours.
  struct Case {
    const char* name;
    std::function<Component*(Node*)> add;
  };
  const Case cases[] = {
      {"scaleAnimation", [](Node* n) { return n->Add<scaleAnimation>(); }},
      {"giftRocker", [](Node* n) { return n->Add<giftRocker>(); }},
      {"FloatingAnimation", [](Node* n) { return n->Add<FloatingAnimation>(); }},
      {"RotateSelf", [](Node* n) { return n->Add<RotateSelf>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Hidden(c.name);
    Component* b = c.add(n);
    n->SetShown(true);
    Run(0.3f);
    // Checked first, since a motion that never began would pass the "stopped" checks below.
    ASSERT_TRUE(IsTweening(&n->transform()));
    b->SetEnabled(false);
    EXPECT_FALSE(IsTweening(&n->transform()));
    // Read after disabling, so a behaviour may put its node back to rest as it stops; only
    // movement after that counts as a failure.
    Vec3 p = n->transform().localPosition(), s = n->transform().localScale();
    Vec3 e = n->transform().localAngles();
    Run(0.5f);
    EXPECT_EQ(n->transform().localPosition(), p);
    EXPECT_EQ(n->transform().localScale(), s);
    EXPECT_EQ(n->transform().localAngles(), e);
  }
}

// With downTime at 0.1 the image sinks 15 units in 0.1 s, from −200 to −215, and is back after
// another 0.1 s. The shake follows, and upTime gives it 0.3 s.
TEST_F(MotionTest, PressDipsFromTheRestingPlaceThenShakesBackOntoIt) {
  Random::Seed(7);
  Node* button = Hidden("Button");
  Node* img = Hidden("Img", {30, -200}, {100, 100}, button);
  // Shown by itself but still under a hidden button, so it appears together with the button.
  img->SetShown(true);
  auto* press = button->Add<pressAnimation>();
  press->btnImg = Rt(img);
  press->downTime = 0.1f;
  press->upTime = 0.3f;
  button->SetShown(true);  // the first showing: already measured from (30, −200)

  Run(0.1f);
  EXPECT_NEAR(Rt(img)->anchoredPosition().y, -215.f, 1e-3f);
  EXPECT_NEAR(Rt(img)->anchoredPosition().x, 30.f, 1e-3f);
  Run(0.1f);
  EXPECT_NEAR(Rt(img)->anchoredPosition().y, -200.f, 1e-3f);
  // Six frames of 0.05 s cover the 0.3 s shake. The largest distance from (30, −200) is kept,
  // because a single sample could fall close to the rest point.
  float farthest = 0;
  for (int i = 0; i < 6; ++i) {
    Run(0.05f);
    Vec2 p = Rt(img)->anchoredPosition();
    farthest = std::max(farthest, std::hypot(p.x - 30, p.y + 200));
  }
  EXPECT_GT(farthest, 0.5f);    // it shook
  EXPECT_LE(farthest, 5.01f);   // within the strength
  Run(0.1f);
  // Exact equality, not a near match: leftover shake would add up over repeated presses.
  EXPECT_EQ(Rt(img)->anchoredPosition(), Vec2(30, -200));
  EXPECT_EQ(press->anchorPos, Vec3(30, -200, 0));
  EXPECT_FALSE(IsTweening(Rt(img)));

  // Hidden mid-dip: back at rest; shown again: the same press.
  button->SetShown(false);
  button->SetShown(true);
  Run(0.05f);
  button->SetShown(false);
  EXPECT_EQ(Rt(img)->anchoredPosition(), Vec2(30, -200));
  EXPECT_FALSE(IsTweening(Rt(img)));
  button->SetShown(true);
  Run(0.1f);
  EXPECT_NEAR(Rt(img)->anchoredPosition().y, -215.f, 1e-3f);
}

TEST_F(MotionTest, ShowRewardsPopsTheRewardsAndShowsBothButtons) {
  Node* box = Hidden("Box");
  Node* rewards = Hidden("Rewards", {}, {300, 200}, box);
  // A resting scale other than 1 shows that the pop grows to the scale the node had, not to a
  // fixed one.
  rewards->transform().SetLocalScale({1.5f, 1.5f, 1});
  Node* claim = Hidden("Claim", {}, {100, 50}, box);
  Node* claim2x = Hidden("Claim2x", {}, {100, 50}, box);
  auto* anim = box->Add<boxAnimation>();
  anim->rewardParent = rewards;
  anim->rewardBtn = claim;
  anim->reward2xBtn = claim2x;
  box->SetShown(true);

  ASSERT_TRUE(anim->CallOperation("showRewards"));  // as a button or an animation event calls it
  EXPECT_TRUE(rewards->shown());
  EXPECT_TRUE(claim->shown());
  EXPECT_TRUE(claim2x->shown());
  // The scale is already zero before a frame has run, so the rewards never flash at full size.
  EXPECT_EQ(rewards->transform().localScale(), Vec3(0, 0, 0));
  Run(0.25f);
  float mid = rewards->transform().localScale().x;
  EXPECT_GT(mid, 0.5f);
  // A second call mid-pop still grows to the full scale, not the half-grown one.
  anim->showRewards();
  // Times now count from the second call: at 0.35 s the scale is past its target, and by 0.5 s it
  // has settled on exactly 1.5.
  Run(0.35f);
  EXPECT_GT(rewards->transform().localScale().x, 1.5f);  // OutBack overshoots
  Run(0.15f);
  EXPECT_EQ(rewards->transform().localScale(), Vec3(1.5f, 1.5f, 1));
}

// Only rewardBtn is wired; rewardParent and reward2xBtn stay unset, and the call must still get as
// far as showing the button it has.
TEST_F(MotionTest, ShowRewardsWithoutRewardsWarnsAndStillShowsTheButtons) {
  LogCapture log;
  Node* box = Hidden("Box");
  Node* claim = Hidden("Claim", {}, {100, 50}, box);
  auto* anim = box->Add<boxAnimation>();
  anim->rewardBtn = claim;
  box->SetShown(true);
  anim->showRewards();
  EXPECT_TRUE(log.Contains("rewardParent", LogLevel::Warning));
  EXPECT_TRUE(claim->shown());
}

// One swing takes 0.5 s: −5 passes 0 at 0.25 s, reaches 5 at 0.5 s and is back at −5 after 1 s.
TEST_F(MotionTest, GiftRocksBetweenItsRotationAndFiveDegrees) {
  Node* gift = Hidden("Gift");
  gift->transform().SetLocalAngles({0, 0, -5});
  gift->Add<giftRocker>();
  gift->SetShown(true);
  Run(0.25f);
  EXPECT_NEAR(Z(gift), 0.f, 1e-2f);
  Run(0.25f);
  EXPECT_NEAR(Z(gift), 5.f, 1e-2f);
  Run(0.5f);
  EXPECT_NEAR(Z(gift), -5.f, 1e-2f);
  Run(0.3f);
  gift->SetShown(false);  // back to rest: the next showing rocks from −5 again
  EXPECT_NEAR(Z(gift), -5.f, 1e-3f);
  gift->SetShown(true);
  Run(0.5f);
  EXPECT_NEAR(Z(gift), 5.f, 1e-2f);
}

TEST_F(MotionTest, BounceWaitsThenSwellsToOnePointOneAndRestarts) {
  Node* n = Hidden("Bounce");
  n->Add<BounceAnimation>();
  n->SetShown(true);
  Run(1.35f);
  EXPECT_EQ(n->transform().localScale(), Vec3(1, 1, 1));
  // afterTop starts above any scale the bounce reaches, so it fails the last check unless a
  // restart really lowers it.
  float top = 1, afterTop = 2;
  bool restarted = false;
  for (int i = 0; i < 60; ++i) {  // 3 s: past two loops
    Run(0.05f);
    float s = n->transform().localScale().x;
    if (s > top) top = s;
    // A restart is recognised once the peak has passed 1.09 and a later sample lies more than 0.05
    // under it. With a peak of 1.1 that means a scale below 1.05.
    if (top > 1.09f && s < top - 0.05f) {
      restarted = true;
      afterTop = std::min(afterTop, s);
    }
  }
  EXPECT_NEAR(top, 1.1f, 2e-3f);
  EXPECT_TRUE(restarted);
  EXPECT_LT(afterTop, 1.03f);  // a restart jumps back near the start, it does not ease back
  EXPECT_NEAR(n->transform().localScale().z, n->transform().localScale().x, 1e-6f);
}

// The defaults are a rise of 50 units over 2 s and a fall of the same length, so y runs 200, 250,
// 200 over 4 s.
TEST_F(MotionTest, FloatRisesAndFallsAndReturnsHomeWhenHidden) {
  Node* coin = Hidden("Coin", {100, 200});
  coin->Add<FloatingAnimation>();
  coin->SetShown(true);
  Run(1.f);
  EXPECT_NEAR(Rt(coin)->anchoredPosition().y, 225.f, 1e-2f);  // InOutSine: halfway at half time
  Run(1.f);
  EXPECT_NEAR(Rt(coin)->anchoredPosition().y, 250.f, 1e-2f);
  Run(2.f);
  EXPECT_NEAR(Rt(coin)->anchoredPosition().y, 200.f, 1e-2f);
  EXPECT_NEAR(Rt(coin)->anchoredPosition().x, 100.f, 1e-4f);

  Run(0.7f);
  coin->SetShown(false);
  EXPECT_EQ(Rt(coin)->anchoredPosition(), Vec2(100, 200));
  coin->SetShown(true);
  Run(2.f);
  EXPECT_NEAR(Rt(coin)->anchoredPosition().y, 250.f, 1e-2f);
}

TEST_F(MotionTest, FloatMovesTheElementItIsGivenAndLogsWhenThereIsNone) {
  Node* holder = Hidden("Holder");
  Node* other = Hidden("Other", {0, -40}, {50, 50}, holder);
  other->SetShown(true);
  auto* f = holder->Add<FloatingAnimation>();
  // With a target set, that element moves and the holder stays put. duration is the time of the
  // rise alone: −40 plus 20 gives −20 after 1 s.
  f->target = Rt(other);
  f->floatDistance = 20;
  f->duration = 1;
  holder->SetShown(true);
  Run(1.f);
  EXPECT_NEAR(Rt(other)->anchoredPosition().y, -20.f, 1e-2f);
  EXPECT_EQ(Rt(holder)->anchoredPosition(), Vec2(0, 0));

  // Capturing starts only here, so the error found below comes from the node without a UI element.
  LogCapture log;
  Node* plain = Node::Create("Plain");  // no UI element at all
  plain->SetShown(false);
  plain->Add<FloatingAnimation>();
  plain->SetShown(true);
  EXPECT_TRUE(log.Contains("FloatingAnimation", LogLevel::Error));
  EXPECT_FALSE(IsTweening(&plain->transform()));
  plain->SetShown(false);  // and hiding it is harmless
}

TEST_F(MotionTest, RawImageScrollsItsTextureRectangle) {
  Node* n = Hidden("Pattern", {}, {400, 400});
  auto* raw = n->Add<RawImage>();
  raw->SetUvBounds({0, 0, 2, 3});
  auto* mover = n->Add<RawImgMovement>();
  mover->x = 0.2f;
  mover->y = -0.1f;
  mover->img = raw;
  n->SetShown(true);
  Run(1.f);
  EXPECT_NEAR(raw->uvBounds().x, 0.2f, 1e-4f);
  EXPECT_NEAR(raw->uvBounds().y, -0.1f, 1e-4f);
  EXPECT_EQ(raw->uvBounds().width, 2.f);
  EXPECT_EQ(raw->uvBounds().height, 3.f);
  // Hours of scrolling keep the offsets within one repeat of the texture.
  Run(600.f, 0.1f);
  EXPECT_LT(std::fabs(raw->uvBounds().x), 1.f);
  EXPECT_LT(std::fabs(raw->uvBounds().y), 1.f);
  // Unwrapped, x would be 0.2 × 601 = 120.2. Subtracting that leaves a whole number if the pattern
  // is in the right place; adding 1000 keeps fmod's input positive. The remainder may land just
  // above 0 or just below 1, hence the min on the next line.
  float phase = std::fmod(raw->uvBounds().x - 0.2f * 601 + 1000, 1.f);  // the same place in the pattern
  EXPECT_LT(std::min(phase, 1 - phase), 2e-3f);
}

TEST_F(MotionTest, RotateSelfTurnsOncePerCircleTimeFromWhereItStands) {
  struct Case {
    float startZ;
    float seconds;
    // A full circle takes 21 s, so 5.25 s is a quarter turn. The third case runs one circle and a
    // quarter and must read 90 again; the last two start at 90 and add to it.
    float expectZ;
  } cases[] = {{0, 5.25f, 90}, {0, 10.5f, 180}, {0, 21 + 5.25f, 90}, {90, 10.5f, 270}, {90, 21, 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.startZ << " after " << c.seconds);
    Node* n = Hidden("Spin");
    n->transform().SetLocalAngles({0, 0, c.startZ});
    n->Add<RotateSelf>();
    n->SetShown(true);
    Run(c.seconds);
    float z = n->transform().localAngles().z;
    // Signed difference by the shortest way round, so angles on either side of 360 still compare
    // as close. For z 89.98 and 90 expected, 539.98 leaves 179.98, which gives −0.02.
    float diff = std::fmod(z - c.expectZ + 540.f, 360.f) - 180.f;
    EXPECT_NEAR(diff, 0.f, 0.05f);
    Destroy(n);
    Loop::Step(0);
  }
}

TEST_F(MotionTest, StarsTwinkleAtRandomPointsInsideTheirParent) {
  Random::Seed(42);
  Node* sky = Hidden("Sky", {}, {400, 300});
  sky->SetShown(true);
  Node* star = Hidden("Star", {}, {40, 40}, sky);
  auto* img = star->Add<Image>();
  img->SetColor(Color::White().WithAlpha(0));
  auto* anim = star->Add<StarAnimations>();
  star->SetShown(true);
  Loop::Step(0.05f);  // starts
  // The bounds keep the whole star inside: half the parent less half the star, so 200 − 20 = 180
  // across and 150 − 20 = 130 up. They are known only after the first frame.
  EXPECT_FLOAT_EQ(anim->minX, -180);
  EXPECT_FLOAT_EQ(anim->maxX, 180);
  EXPECT_FLOAT_EQ(anim->minY, -130);
  EXPECT_FLOAT_EQ(anim->maxY, 130);

  Vec3 first = star->transform().localPosition();
  int places = 1, peaks = 0;
  bool wasBright = false;
  Vec3 last = first;
  for (int i = 0; i < 400; ++i) {  // 20 s: several cycles
    Loop::Step(0.05f);
    Vec3 p = star->transform().localPosition();
    EXPECT_GE(p.x, -180);
    EXPECT_LE(p.x, 180);
    EXPECT_GE(p.y, -130);
    EXPECT_LE(p.y, 130);
    if (!(p == last)) {
      ++places;
      EXPECT_NEAR(img->color().a, 0.f, 1e-4f);  // it hops only while invisible
    }
    last = p;
    bool bright = img->color().a > 0.999f;
    // Counts the moment the star becomes bright, not each bright frame, so one twinkle held over
    // several frames is one peak.
    if (bright && !wasBright) ++peaks;
    wasBright = bright;
  }
  EXPECT_GE(places, 4);
  EXPECT_GE(peaks, 4);
}

TEST_F(MotionTest, StarBiggerThanItsParentLandsBetweenTheCrossedBounds) {
  Random::Seed(3);
  Node* sky = Hidden("Sky", {}, {100, 100});
  sky->SetShown(true);
  for (int i = 0; i < 20; ++i) {
    Node* star = Hidden("Star", {}, {200, 160}, sky);
    star->Add<Image>();
    auto* anim = star->Add<StarAnimations>();
    star->SetShown(true);
    Loop::Step(0.01f);
    // Half of 100 less half of 200 is negative, so the lower bound comes out at 50 and the upper
    // at −50. The random pick must accept that order and still land between them; for y the pair
    // is 30 and −30.
    EXPECT_FLOAT_EQ(anim->minX, 50);
    EXPECT_FLOAT_EQ(anim->maxX, -50);
    Vec3 p = star->transform().localPosition();
    EXPECT_GE(p.x, -50);
    EXPECT_LE(p.x, 50);
    EXPECT_GE(p.y, -30);
    EXPECT_LE(p.y, 30);
  }
}

TEST_F(MotionTest, WheelSpinsEightyDegreesPerSecond) {
  Node* wheel = Hidden("Wheel");
  wheel->Add<spiningWheelAni>();
  wheel->SetShown(true);
  Run(1.f);
  EXPECT_NEAR(wheel->transform().localAngles().z, 80.f, 0.05f);
  Run(4.f);
  // Five seconds at 80 degrees make 400, which reads as 40. With the time scale at zero the next
  // second of frames adds nothing.
  EXPECT_NEAR(wheel->transform().localAngles().z, 40.f, 0.1f);  // 400 degrees
  Time::SetScale(0);
  Run(1.f);
  EXPECT_NEAR(wheel->transform().localAngles().z, 40.f, 0.1f);
}

}  // namespace
