/*
 * Exercises how a screen's safe area reaches the main camera's viewport, the change event and the
 * UI panels. The tests set a safe rectangle in pixels, with a screen size where the default will
 * not do, and read the result back as fractions of the screen or as pixels. The camera component
 * notices a change on the next loop step, whereas a panel fits itself when shown and again when
 * the event is raised. Cameras are therefore created before the first step, and panels are wired
 * while hidden.
 */
#include <vector>

#include "FxFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/ui/fx/SafeAreaCamera.h"
#include "game/ui/fx/SafeAreaDetection.h"
#include "game/ui/fx/SafeAreaPanel.h"

using namespace engine;
using namespace loom;

namespace {

class SafeAreaTest : public FxFixture {
 protected:
  Camera* MainCamera() {
    Node* n = Node::Create("Main Camera");
    // The tag is what makes this the main camera: an untagged one is left alone, as the test
    // without a main camera shows.
    n->SetTag(Camera::kPrimaryTag);
    return n->Add<Camera>();
  }
  // Returns the matches as a list, so a test can tell one reused background from a second one
  // added by mistake.
  static std::vector<Camera*> Backgrounds(Camera* main) {
    std::vector<Camera*> out;
    for (int i = 0; i < main->node()->childCount(); ++i)
      if (Node* c = main->node()->child(i); c->name() == "dummyCam") out.push_back(c->Get<Camera>());
    return out;
  }
};

// The default tolerance suits viewport fractions between 0 and 1; callers comparing pixels pass a
// wider one.
void ExpectRect(Rect a, Rect b, float tolerance = 1e-6f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.width, b.width, tolerance);
  EXPECT_NEAR(a.height, b.height, tolerance);
}

// A viewport is the safe rectangle divided by the screen size: 80 of 2340 pixels gives y 0.034,
// and 2200 of 2340 gives height 0.940.
TEST_F(SafeAreaTest, CameraViewportIsTheSafeAreaOverABlackBackground) {
  struct Case {
    int w, h;
    Rect safe;
    Rect viewport;
  } cases[] = {
      {1080, 1920, {0, 0, 1080, 1920}, {0, 0, 1, 1}},
      {1080, 2340, {0, 80, 1080, 2200}, {0, 80.f / 2340, 1, 2200.f / 2340}},
      {1170, 2532, {0, 102, 1170, 2289}, {0, 102.f / 2532, 1, 2289.f / 2532}},
      {2340, 1080, {80, 0, 2200, 1080}, {80.f / 2340, 0, 2200.f / 2340, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " safe y " << c.safe.y);
    // Starts each case in an empty world, so the previous case's cameras cannot turn up at the
    // front of Camera::all().
    Loop::Reset();
    Screen::SetSize(c.w, c.h);
    Screen::SetSafeArea(c.safe);
    // Must exist before the step below, because a main camera that appears after the component has
    // started is not picked up.
    Camera* main = MainCamera();
    auto* sac = Node::Create("SafeArea")->Add<SafeAreaCamera>();
    Loop::Step();
    EXPECT_EQ(sac->cam.get(), main);
    ExpectRect(main->viewport(), c.viewport);
    EXPECT_EQ(sac->lastSafeArea, c.safe);
    auto bg = Backgrounds(main);
    // ASSERT rather than EXPECT, since the lines below index bg[0].
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0]->clearMode(), CameraClear::Fill);
    EXPECT_EQ(bg[0]->clearColor(), Color(0, 0, 0, 1));
    EXPECT_EQ(bg[0]->depth(), -1000000);
    // An empty mask draws no layer, so this camera only clears the whole screen to black.
    EXPECT_EQ(bg[0]->layerMask(), 0u);
    ExpectRect(bg[0]->viewport(), {0, 0, 1, 1});
    EXPECT_EQ(Camera::all().front(), bg[0]);  // drawn first
  }
}

TEST_F(SafeAreaTest, NotchedScreenLeavesBlackStripsBelowAndAbove) {
  Screen::SetSize(1080, 2340);
  Screen::SetSafeArea({0, 80, 1080, 2200});
  Camera* main = MainCamera();
  Node::Create("SafeArea")->Add<SafeAreaCamera>();
  Loop::Step();
  Rect px = main->screenRect();
  EXPECT_NEAR(px.y, 80, 1e-3f);                         // 80 px below
  EXPECT_NEAR(2340 - (px.y + px.height), 60, 1e-3f);    // 60 px above
  EXPECT_NEAR(px.width, 1080, 1e-3f);
}

TEST_F(SafeAreaTest, RotationIsFollowedInTheNextFrameWithTheSameBackground) {
  Screen::SetSize(1080, 2340);
  Screen::SetSafeArea({0, 80, 1080, 2200});
  Camera* main = MainCamera();
  auto* sac = Node::Create("SafeArea")->Add<SafeAreaCamera>();
  Loop::Step();
  // Size and safe area change together before one step, so that single frame sees the finished
  // rotation.
  Screen::SetSize(2340, 1080);
  Screen::SetSafeArea({80, 0, 2200, 1080});
  Loop::Step();
  ExpectRect(main->viewport(), {80.f / 2340, 0, 2200.f / 2340, 1});
  EXPECT_EQ(sac->lastSafeArea, Rect(80, 0, 2200, 1080));
  EXPECT_EQ(Backgrounds(main).size(), 1u);
  // Unchanged: nothing is adjusted.
  main->SetViewport({0, 0, 1, 1});
  // The viewport overwritten above acts as a probe: a component that rewrote it each frame would
  // bring back 80 / 2340 here.
  Loop::StepFrames(3);
  ExpectRect(main->viewport(), {0, 0, 1, 1});
}

TEST_F(SafeAreaTest, WithoutAMainCameraNothingHappens) {
  Screen::SetSafeArea({0, 80, 1080, 1800});
  Node* other = Node::Create("Other Camera");
  Camera* cam = other->Add<Camera>();
  auto* sac = Node::Create("SafeArea")->Add<SafeAreaCamera>();
  Loop::StepFrames(2);
  MainCamera();  // one appearing later is not picked up
  Loop::StepFrames(2);
  EXPECT_EQ(sac->cam.get(), nullptr);
  // The viewport stays full although the safe area is inset, so the untagged camera was not used
  // as a substitute.
  ExpectRect(cam->viewport(), {0, 0, 1, 1});
  EXPECT_EQ(other->childCount(), 0);
}

TEST_F(SafeAreaTest, PanelsFitTheirAnchorsToTheSafeArea) {
  Screen::SetSize(1080, 2340);
  Screen::SetSafeArea({0, 80, 1080, 2200});
  Node* panel = Hidden("Panel");
  panel->Add<SafeAreaPanel>();
  panel->SetShown(true);
  EXPECT_EQ(Rt(panel)->minAnchor(), Vec2(0, 80.f / 2340));
  // The upper anchor is the safe area's top edge, 80 + 2200 = 2280, over the height of 2340.
  EXPECT_EQ(Rt(panel)->maxAnchor(), Vec2(1, 2280.f / 2340));

  // An announced change reaches shown panels only.
  Node* hidden = Hidden("HiddenPanel");
  // Shown once so that it fits itself, then hidden so that it misses the event below and keeps its
  // 80 / 2340.
  hidden->Add<SafeAreaPanel>();
  hidden->SetShown(true);
  hidden->SetShown(false);
  // Only the event carries this rectangle, the Screen is unchanged, so the panel must use the
  // argument: 108 / 1080 = 0.1 and (108 + 864) / 1080 = 0.9.
  SafeAreaDetection::OnSafeAreaChanged.Raise(Rect(108, 0, 864, 2340));
  EXPECT_EQ(Rt(panel)->minAnchor(), Vec2(0.1f, 0));
  EXPECT_EQ(Rt(panel)->maxAnchor(), Vec2(0.9f, 1));
  EXPECT_EQ(Rt(hidden)->minAnchor(), Vec2(0, 80.f / 2340));
  Destroy(panel);
  Destroy(hidden);
  Loop::Step();
  EXPECT_EQ(SafeAreaDetection::OnSafeAreaChanged.Count(), 0u);
}

TEST_F(SafeAreaTest, DetectionAnnouncesEveryChangeOnceInTheFrameItIsSeen) {
  std::vector<Rect> seen;
  // The handler writes to a local vector by reference, so it has to be unsubscribed before the
  // test returns.
  auto id = SafeAreaDetection::OnSafeAreaChanged.Subscribe([&](Rect r) { seen.push_back(r); });
  auto* det = Node::Create("Detect")->Add<SafeAreaDetection>();
  EXPECT_EQ(det->_safeArea, Rect(0, 0, 1080, 1920));
  Screen::SetSafeArea({0, 100, 1080, 1700});  // changed before the start
  Loop::Step();
  Loop::StepFrames(3);  // unchanged: nothing more
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], Rect(0, 100, 1080, 1700));
  EXPECT_EQ(det->_safeArea, Rect(0, 100, 1080, 1700));

  // Mid-level: a later change is announced in the frame it is seen, and so is a new screen
  // size (the safe area's fractions move with it); one running past the screen is clipped.
  Screen::SetSize(1080, 2340);
  // Only the screen size changed, so the same rectangle is announced a second time as seen[1].
  Loop::Step();
  Screen::SetSafeArea({0, 66, 1080, 2136});
  Loop::Step();
  // Clipping moves the left edge from -20 to 0 and the top from 66 + 2400 = 2466 to 2340, which
  // leaves a height of 2274.
  Screen::SetSafeArea({-20, 66, 1200, 2400});
  Loop::Step();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1], Rect(0, 100, 1080, 1700));
  EXPECT_EQ(seen[2], Rect(0, 66, 1080, 2136));
  EXPECT_EQ(seen[3], Rect(0, 66, 1080, 2274));
  // Nothing of it on the screen: the whole screen.
  Screen::SetSafeArea({2000, 0, 100, 100});
  EXPECT_EQ(SafeAreaDetection::Current(), Rect(0, 0, 1080, 2340));
  SafeAreaDetection::OnSafeAreaChanged.Unsubscribe(id);
}

// A panel hidden while the safe area changed fits itself when shown again.
TEST_F(SafeAreaTest, APanelShownAfterAChangeItMissedFitsAtOnce) {
  Node* panel = Hidden("Panel");
  panel->Add<SafeAreaPanel>();
  panel->SetShown(true);
  panel->SetShown(false);
  Screen::SetSafeArea({0, 192, 1080, 1536});
  SafeAreaDetection::OnSafeAreaChanged.Raise(SafeAreaDetection::Current());
  // Still the full-screen anchor: a hidden panel does not hear the event.
  EXPECT_EQ(Rt(panel)->minAnchor(), Vec2(0, 0));
  panel->SetShown(true);
  // Showing it reads the current area: 192 / 1920 = 0.1 below and (192 + 1536) / 1920 = 0.9 above.
  EXPECT_EQ(Rt(panel)->minAnchor(), Vec2(0, 0.1f));
  EXPECT_EQ(Rt(panel)->maxAnchor(), Vec2(1, 0.9f));
}

// Fitting: on a notched 1080 × 2340 phone (the canvas 978 units wide) a box of 1050 × 1640
// units needs a scale of 978 / 1050; the panel, scaled, still spans the safe area exactly, or
// with the cover the whole screen around the safe area's centre.
TEST_F(SafeAreaTest, FittedPanelsShrinkToTheSafeAreaAndCanCoverTheScreen) {
  Screen::SetSize(1080, 2340);
  Screen::SetSafeArea({0, 66, 1080, 2136});
  canvasNode->Get<Canvas>()->Refresh();
  // Pixels per canvas unit, about 1.104 here, which turns the 1080 pixel width into the 978 units
  // named above.
  const float units = Canvas::ScaleFor({1080, 2340}, Canvas::kReferenceSize, 0.5f);
  struct Case {
    bool cover;
    Vec2 fit;
    float scale;
    Rect pixels;  // the scaled panel on the screen
  } cases[] = {
      {false, {1050, 1640}, 1080 / units / 1050, {0, 66, 1080, 2136}},
      {true, {1050, 1640}, 1080 / units / 1050, {0, -72, 1080, 2412}},  // 1206 each way from 1134
      {false, {900, 1600}, 1, {0, 66, 1080, 2136}},
  };
  // Width decides the first two scales, 978 / 1050 = 0.931, as 1640 units fit in the height. The
  // 900 × 1600 box already fits, and its scale stays 1 instead of growing.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cover " << c.cover << " fit " << c.fit.x);
    Node* panel = Node::CreateWith<BoxTransform>("Panel", canvasNode);
    Rt(panel)->Stretch();
    auto* fit = panel->Add<SafeAreaPanel>();
    fit->Fit(c.fit, c.cover);
    Loop::Step();
    EXPECT_NEAR(fit->fitScale(), c.scale, 1e-4f);
    EXPECT_NEAR(panel->transform().localScale().x, c.scale, 1e-4f);
    ExpectRect(Rt(panel)->ScreenBounds(), c.pixels, 0.05f);
    // A child centred in it is centred on the safe area.
    Node* card = Node::CreateWith<BoxTransform>("Card", panel);
    Rt(card)->Place({0.5f, 0.5f}, {0, 0}, {960, 1500});
    Loop::Step();
    const Rect r = Rt(card)->ScreenBounds();
    EXPECT_NEAR(r.y + r.height / 2, 66 + 2136 / 2.f, 0.05f);
    // The card shrinks with its panel: 960 units at 1.104 pixels and a scale of 0.931 come to
    // about 987 pixels.
    EXPECT_NEAR(r.width, 960 * units * c.scale, 0.05f);
    Destroy(panel);
    Loop::Step();
  }
}

}  // namespace
