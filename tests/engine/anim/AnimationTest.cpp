/*
 * Checks clip playback through AnimationPlayer and Animator on a small node tree, Canvas > Panel >
 * Title > Badge. The player or animator sits on Panel, and tracks name their nodes by path from
 * there, with an empty path for Panel itself. Advance moves one player by an exact time, while
 * Loop::Step and StepSeconds go through the frame loop, so the tests cover both ways of driving
 * time.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"

using namespace engine;

namespace {

// Counts the named operations animation events call on it.
class Listener : public Component {
 public:
  int pings = 0;
  Animator* pauseTarget = nullptr;
  void Ping() { ++pings; }
  // Called by an animation event, so the speed changes while the animator is in the middle of its
  // own Advance.
  void Pause() {
    if (pauseTarget) pauseTarget->SetSpeed(0);
  }
  bool CallOperation(std::string_view name) override {
    static constexpr Operation<Listener> ops[] = {{"Ping", &Listener::Ping}, {"Pause", &Listener::Pause}};
    return CallFromTable(this, ops, name) || Component::CallOperation(name);
  }
};

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Node* canvasNode = Node::CreateWith<BoxTransform>("Canvas");
    canvasNode->Add<Canvas>();
    panel = Node::CreateWith<BoxTransform>("Panel", canvasNode);
    title = Node::CreateWith<BoxTransform>("Title", panel);
    badge = Node::CreateWith<BoxTransform>("Badge", title);
    image = badge->Add<Image>();
    image->SetMode(Image::Mode::Fill);
    group = panel->Add<UiGroup>();
  }
  static float Y(Node* n) { return n->transformAs<BoxTransform>()->anchoredPosition().y; }

  // Slides "Title" up by 300 over half a second.
  static AnimationClip Show() {
    AnimationClip clip("show", 0.5f);
    // The keys are linear, 600 units a second, which gives the heights expected below: 120 at 0.2
    // s, 150 at 0.25 s.
    clip.Track("Title", AnimProperty::AnchoredPosition).Key(0, Vec2{0, 0}).Key(0.5f, Vec2{0, 300}).Only(AnimTrack::kY);
    return clip;
  }

  Node* panel = nullptr;
  Node* title = nullptr;
  Node* badge = nullptr;
  Image* image = nullptr;
  UiGroup* group = nullptr;
};

}  // namespace

TEST_F(AnimationTest, ClipMovesItsNodesAsDefined) {
  // The keys hold x = 0, so starting at x = 7 reveals a track that writes x despite its y-only
  // limit.
  title->transformAs<BoxTransform>()->SetAnchoredPosition({7, 0});
  AnimationClip clip("intro", 2);
  clip.Track("Title", AnimProperty::AnchoredPosition).Key(0, Vec2{0, 0}).Key(1, Vec2{0, 100}).Only(AnimTrack::kY);
  clip.Track("Title", AnimProperty::Scale).Key(0, Vec3{0, 0, 1}).Eased(0.5f, Vec3{1, 1, 1}, Ease::OutBack);
  clip.Track("Title/Badge", AnimProperty::Shown).Key(0, false).Key(0.25f, true);
  clip.Track("Title/Badge", AnimProperty::FillAmount).Key(0, 0.f).Key(2, 1.f);
  clip.Track("", AnimProperty::GroupAlpha).Key(0, 0.f).Step(1.5f, 1.f);
  auto* player = panel->Add<AnimationPlayer>();
  player->AddClip(std::move(clip));
  player->SetAutoPlay(false);
  ASSERT_TRUE(player->Play("intro"));
  // Play applies the pose at time 0 right away, before the first Advance.
  EXPECT_FALSE(badge->shown());
  EXPECT_EQ(title->transform().localScale(), (Vec3{0, 0, 1}));

  player->Advance(0.2f);
  EXPECT_FALSE(badge->shown());
  // 0.2 s into a 0.5 s ease is 0.4 of the way, so the scale must equal the curve's value there.
  EXPECT_NEAR(title->transform().localScale().x, EaseValue(Ease::OutBack, 0.4f), 1e-5f);
  EXPECT_GT(title->transform().localScale().x, 0.4f);  // eased, not linear

  player->Advance(0.3f);  // t = 0.5
  EXPECT_TRUE(badge->shown());
  // Halfway to the key at 1 s gives 50 of 100; the fill, keyed over 2 s, is at 0.5 / 2 = 0.25.
  EXPECT_NEAR(Y(title), 50, 1e-3f);
  EXPECT_FLOAT_EQ(title->transformAs<BoxTransform>()->anchoredPosition().x, 7);  // y only
  EXPECT_NEAR(image->fillAmount(), 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);  // steps at 1.5

  // Through the loop's own clock: 1.5 s more ends the clip, which holds its last pose.
  Loop::StepSeconds(1.6f);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_NEAR(Y(title), 100, 1e-3f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

TEST_F(AnimationTest, TriggerChangesStateAndClipEndsLeadOn) {
  AnimationClip idle("idle", 1, AnimationClip::Playback::Loop);
  idle.Track("Title", AnimProperty::Scale).Key(0, Vec3::One()).Key(0.5f, Vec3{1.1f, 1.1f, 1}).Key(1, Vec3::One());
  AnimationClip shown("shown", 0.1f);
  shown.Track("Title", AnimProperty::AnchoredPosition).Key(0, Vec2{0, 300});
  auto* anim = panel->Add<Animator>();
  anim->AddState("idle", std::move(idle));
  anim->AddState("show", Show());
  anim->AddState("shown", std::move(shown));
  anim->AddTransition("idle", "show", "open");
  anim->AddEndTransition("show", "shown");
  // Enabling starts the default state.
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  EXPECT_TRUE(anim->IsInState("idle"));

  Loop::StepSeconds(2);
  EXPECT_TRUE(anim->IsInState("idle"));  // loops on its own

  anim->Fire("open");
  // A trigger is acted on in a step, not when fired, so one cleared before the step changes
  // nothing.
  anim->ClearTrigger("open");
  Loop::Step();
  EXPECT_TRUE(anim->IsInState("idle"));

  anim->Fire("open");
  Loop::Step();
  EXPECT_TRUE(anim->IsInState("show"));
  EXPECT_FALSE(anim->HasTrigger("open"));  // taken by the transition
  // 0.6 s outlasts the 0.5 s "show" clip, so the end transition moves on without a trigger; the
  // single key of "shown" then holds y at 300.
  Loop::StepSeconds(0.6f);
  EXPECT_TRUE(anim->IsInState("shown"));
  EXPECT_NEAR(Y(title), 300, 1e-3f);

  // A trigger no transition of this state uses stays set.
  anim->Fire("open");
  Loop::Step();
  EXPECT_TRUE(anim->IsInState("shown"));
  EXPECT_TRUE(anim->HasTrigger("open"));
}

TEST_F(AnimationTest, SpeedZeroHoldsThePose) {
  auto* anim = panel->Add<Animator>();
  anim->AddState("show", Show());
  // The first state added plays without a Play call, so this reaches the middle of the slide.
  anim->Advance(0.25f);
  EXPECT_NEAR(Y(title), 150, 1e-3f);
  anim->SetSpeed(0);
  // A second of direct steps and then a second through the loop: neither may move the pose or the
  // state time at speed 0.
  for (int i = 0; i < 60; ++i) anim->Advance(1 / 60.f);
  Loop::StepSeconds(1);
  EXPECT_NEAR(Y(title), 150, 1e-3f);
  EXPECT_NEAR(anim->stateTime(), 0.25f, 1e-5f);
  anim->SetSpeed(1);
  // 0.25 + 1 s runs past the clip's 0.5 s; the pose stops at the last key and the state reports
  // finished.
  anim->Advance(1);
  EXPECT_NEAR(Y(title), 300, 1e-3f);
  EXPECT_TRUE(anim->stateFinished());
}

TEST_F(AnimationTest, EventRunsItsNamedOperationOnceAtItsTime) {
  auto* listener = panel->Add<Listener>();
  AnimationClip pulse("pulse", 1, AnimationClip::Playback::Loop);
  pulse.Event(0.5f, "Ping");
  AnimationClip reveal = Show();
  reveal.Event(0.2f, "Pause");
  reveal.Event(0.4f, "Ping");
  reveal.Event(0.45f, "Missing");
  auto* anim = panel->Add<Animator>();
  anim->AddState("pulse", std::move(pulse));
  anim->AddState("reveal", std::move(reveal));
  listener->pauseTarget = anim;

  for (int i = 0; i < 29; ++i) anim->Advance(1 / 60.f);  // just short of 0.5
  EXPECT_EQ(listener->pings, 0);
  // 49 steps in all reach about 0.82 s, crossing 0.5 once.
  for (int i = 0; i < 20; ++i) anim->Advance(1 / 60.f);
  EXPECT_EQ(listener->pings, 1);
  // From 0.82 to 1.82 s the loop crosses the event at 1.5 s; the two seconds after that cross it
  // at 2.5 and 3.5 s.
  anim->Advance(1);  // one more pass crosses it once more
  EXPECT_EQ(listener->pings, 2);
  anim->Advance(2);  // two passes in one step: twice
  EXPECT_EQ(listener->pings, 4);

  // An event that pauses the animator stops it at the event's time, with that pose.
  LogCapture log;
  anim->Play("reveal");
  anim->Advance(0.3f);
  // The step asked for 0.3 s but ends at the Pause event at 0.2 s, where y is 0.2 / 0.5 x 300 =
  // 120; the Ping at 0.4 s is not reached.
  EXPECT_NEAR(anim->stateTime(), 0.2f, 1e-5f);
  EXPECT_NEAR(Y(title), 120, 1e-3f);
  EXPECT_EQ(listener->pings, 4);
  anim->SetSpeed(1);
  // Going on from 0.2 s to the end crosses Ping and Missing. Pause at 0.2 s must not run again, or
  // the animator would stop before Ping.
  anim->Advance(0.3f);
  EXPECT_EQ(listener->pings, 5);
  // Listener's table has no "Missing", so the event is reported with one warning and playback is
  // not disturbed.
  EXPECT_EQ(log.Count("no operation 'Missing'", LogLevel::Warning), 1);
}
