/*
 * Checks the geometry of BoxTransform: how anchors, pivot, anchored position and size offset
 * become a rect, and how points pass between the screen and an element's own space. Expected
 * numbers are worked out by hand from the parent's size, so each test reads as a small sum. The
 * layout tests go through InParent and ExpectRect; the canvas and pointer tests change the shared
 * Screen size and then call Refresh on the fixture's canvas before reading anything back.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

// One row of the table: the values set on a child, and the rect they must give inside the 400 ×
// 300 parent. The name serves both as the child's node name and as the text shown on failure.
struct LayoutCase {
  const char* what;
  Vec2 minAnchor, maxAnchor, pivot, anchored, sizeOffset;
  Rect expected;  // in the parent's local space
};

// The parent is 400 × 300 with its pivot in the middle: its rect is (−200, −150, 400, 300).
const LayoutCase kCases[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
    {"pivot at the corner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 30}, {-195, -145, 20, 30}},
    {"top-right, inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {140, 90, 50, 50}},
    {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -150, 400, 300}},
    {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {10, 0}, {-40, -20}, {-170, -140, 360, 280}},
    {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, -20}, {0, 60}, {-200, 70, 400, 60}},
    {"anchor span", {.25f, 0}, {.75f, .5f}, {0, 0}, {0, 0}, {0, 0}, {-100, -150, 200, 150}},
};

class BoxTransformTest : public UiFixture {};

// rect() is measured from the element's own pivot and localPosition() puts that pivot in the
// parent's space, so their sum is the bottom-left corner there. Rotation and scale are left out,
// so use it only for elements that have neither.
Rect InParent(BoxTransform* rt) {
  Rect r = rt->rect();
  Vec3 p = rt->localPosition();
  return {p.x + r.x, p.y + r.y, r.width, r.height};
}

void ExpectRect(const Rect& a, const Rect& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.width, b.width, 1e-3f) << what;
  EXPECT_NEAR(a.height, b.height, 1e-3f) << what;
}

}  // namespace

// Take "stretched with margins": the anchors span 400 × 300 and the size offset (−40, −20) leaves
// 360 × 280. The middle pivot stands at (10, 0), so the corner is (10 − 180, 0 − 140) = (−170,
// −140).
TEST_F(BoxTransformTest, LayoutCases) {
  Node* parent = Ui("Parent");
  Rt(parent)->SetSizeOffset({400, 300});
  for (const auto& c : kCases) {
    Node* n = Ui(c.what, parent);
    BoxTransform* rt = Rt(n);
    rt->SetAnchors(c.minAnchor, c.maxAnchor);
    rt->SetPivot(c.pivot);
    rt->SetSizeOffset(c.sizeOffset);
    rt->SetAnchoredPosition(c.anchored);
    ExpectRect(InParent(rt), c.expected, c.what);
    // Compared exactly, not within a tolerance: reading the anchored position must return the very
    // value that was set, whatever the anchors and pivot are.
    EXPECT_EQ(rt->anchoredPosition(), c.anchored) << c.what;
  }
}

TEST_F(BoxTransformTest, ChildrenFollowTheirAnchorsWhenTheParentResizes) {
  Node* parent = Ui("Parent");
  Rt(parent)->SetSizeOffset({400, 300});
  BoxTransform* fill = Rt(Ui("Fill", parent));
  fill->Stretch(10, 10, 10, 10);
  BoxTransform* corner = Rt(Ui("Corner", parent));
  corner->Place({1, 1}, {-10, -10}, {50, 50}, {1, 1});

  Rt(parent)->SetSizeOffset({600, 500});
  // The margins of 10 hold: 600 − 20 by 500 − 20, starting at (−300 + 10, −250 + 10). No rebuild
  // is asked for between the resize and this check.
  ExpectRect(InParent(fill), {-290, -240, 580, 480}, "stretched");
  // The parent's top-right corner is now (300, 250). The child's own top-right pivot sits 10
  // inside it, and taking off its size of 50 gives (240, 190).
  ExpectRect(InParent(corner), {240, 190, 50, 50}, "corner");
  EXPECT_EQ(corner->anchoredPosition(), (Vec2{-10, -10}));
}

TEST_F(BoxTransformTest, ReparentingKeepsLocalLayoutOrWorldPosition) {
  Node* a = Ui("A");
  Rt(a)->Place({0, 0}, {300, 300}, {200, 200});
  Node* b = Ui("B");
  Rt(b)->Place({1, 1}, {-300, -300}, {400, 400});
  Node* item = Ui("Item", a);
  Rt(item)->Place({1, 0}, {-20, 20}, {40, 40}, {1, 0});

  // Keeping local layout values: the same anchored position against the new parent.
  Rt(item)->SetParent(Rt(b), false);
  EXPECT_EQ(Rt(item)->anchoredPosition(), (Vec2{-20, 20}));
  // B's bottom-right corner is (200, −200) from its middle, so the item's pivot lands on (180,
  // −180). That pivot is the item's own bottom-right corner, hence x = 180 − 40.
  ExpectRect(InParent(Rt(item)), {140, -180, 40, 40}, "kept anchored");

  // Keeping the world position: the anchored position is measured anew.
  Vec3 world = Rt(item)->position();
  Rt(item)->SetParent(Rt(a), true);
  EXPECT_NEAR(Distance(Rt(item)->position(), world), 0, 1e-3f);
  Vec2 expect = Rt(item)->localPosition().xy() - Vec2{100, -100};  // A's bottom-right corner
  EXPECT_NEAR(Rt(item)->anchoredPosition().x, expect.x, 1e-3f);
  EXPECT_NEAR(Rt(item)->anchoredPosition().y, expect.y, 1e-3f);
}

// The scale is the geometric mean of the width and height ratios to 1080 × 1920. At 1080 × 2400
// they are 1 and 1.25, giving √1.25, about 1.118.
TEST_F(BoxTransformTest, CanvasScalesTheReferenceSizeHalfByWidthHalfByHeight) {
  struct {
    int w, h;
    float scale;
  } screens[] = {{1080, 1920, 1}, {540, 960, 0.5f}, {1080, 2400, std::sqrt(1.25f)}, {1440, 1920, std::sqrt(4.f / 3)}};
  for (auto s : screens) {
    Screen::SetSize(s.w, s.h);
    canvas->Refresh();
    EXPECT_NEAR(canvas->unitScale(), s.scale, 1e-4f) << s.w << "x" << s.h;
    // Corner 0 is the bottom-left and corner 2 the top-right. World units on the canvas are screen
    // pixels, so the corners match the screen size at every scale.
    auto corners = canvas->boxTransform()->worldCorners();
    EXPECT_NEAR(corners[0].x, 0, 1e-2f);
    EXPECT_NEAR(corners[0].y, 0, 1e-2f);
    EXPECT_NEAR(corners[2].x, s.w, 1e-2f);
    EXPECT_NEAR(corners[2].y, s.h, 1e-2f);
  }
}

TEST_F(BoxTransformTest, ScreenPointToCanvasPointAndBack) {
  Screen::SetSize(540, 960);  // scale 0.5
  canvas->Refresh();
  BoxTransform* root = canvas->boxTransform();
  Vec2 local;
  ASSERT_TRUE(root->ScreenToLocal({270, 480}, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  ASSERT_TRUE(root->ScreenToLocal({0, 0}, local));
  EXPECT_NEAR(local.x, -540, 1e-3f);
  EXPECT_NEAR(local.y, -960, 1e-3f);

  // A rotated, scaled element: screen → local → screen returns the point.
  BoxTransform* panel = Rt(Ui("Panel"));
  panel->Place({.5f, .5f}, {100, -200}, {300, 200});
  panel->SetLocalAngles({0, 0, 30});
  panel->SetLocalScale({1.5f, 0.8f, 1});
  // The last two points lie outside the panel: the conversion must work for them too, since it is
  // not a hit test.
  for (Vec2 screen : {Vec2{300, 400}, Vec2{10, 900}, Vec2{539, 1}}) {
    ASSERT_TRUE(panel->ScreenToLocal(screen, local));
    Vec2 back = panel->LocalToScreen(local);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
  }
  // Its centre lands where its anchored position says: 100, −200 reference units from the
  // middle, at half scale.
  Vec2 centre = panel->LocalToScreen({0, 0});
  // Rotation and scale turn about the pivot, so they leave this point where it was.
  EXPECT_NEAR(centre.x, 270 + 50, 1e-2f);
  EXPECT_NEAR(centre.y, 480 - 100, 1e-2f);
  // Scaled to nothing, it has no local point.
  panel->SetLocalScale({0, 0, 1});
  // With x and y scaled to 0 the whole panel falls on one point, so the way back cannot be worked
  // out and the call has to return false.
  EXPECT_FALSE(panel->ScreenToLocal({300, 400}, local));
}
