// Taps and drags through the pointer system: UI first, then world colliders, nearest first.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/input/HitBox.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Records the events it gets as "down", "up", "click", "begin", "drag", "end".
class Recorder : public Component, public PointerHandler {
 public:
  std::vector<std::string> events;
  bool drags = false;
  void PointerPressed(const PointerEvent&) override { events.push_back("down"); }
  void PointerReleased(const PointerEvent&) override { events.push_back("up"); }
  void Tapped(const PointerEvent&) override { events.push_back("click"); }
  void DragStarted(const PointerEvent&) override { events.push_back("begin"); }
  void Dragged(const PointerEvent&) override { events.push_back("drag"); }
  void DragEnded(const PointerEvent&) override { events.push_back("end"); }
  bool HandlesDrag() const override { return drags; }
  bool Clicked() const { return std::find(events.begin(), events.end(), "click") != events.end(); }
};

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Install();
    // A straight-on camera: world (x, y) at pixel (540 + 96x, 960 + 96y).
    Node* cam = Node::Create("Main Camera");
    cam->SetTag(Camera::kPrimaryTag);
    cam->transform().SetPosition({0, 0, -10});
    cam->Add<Camera>()->SetSize(10);
  }
  Recorder* Piece(const char* name, Vec3 pos) {
    Node* n = Node::Create(name);
    n->transform().SetPosition(pos);
    n->Add<HitBox>();
    return n->Add<Recorder>();
  }
  static Vec2 Px(float x, float y) { return {540 + 96 * x, 960 + 96 * y}; }
  void Tap(Vec2 p) {
    Input::InjectTap(p);
    Loop::Step();
  }
};

}  // namespace

TEST_F(PointerTest, AUiElementOverAColliderTakesTheTap) {
  Recorder* tile = Piece("Tile", {0, 0, 0});
  Node* ui = Node::Create("Button");
  Recorder* button = ui->Add<Recorder>();
  // The UI covers the left half of the screen.
  PointerSystem::SetUiHitTest([ui](Vec2 p) { return p.x < 540 ? ui : nullptr; });
  Tap(Px(-0.3f, 0));
  EXPECT_TRUE(button->Clicked());
  EXPECT_FALSE(tile->Clicked());
  EXPECT_TRUE(tile->events.empty());
  // Beside the UI the collider gets it.
  Tap(Px(0.3f, 0));
  EXPECT_TRUE(tile->Clicked());
}

TEST_F(PointerTest, AGroupThatDoesNotBlockLetsTheTapThrough) {
  Recorder* tile = Piece("Tile", {0, 0, 0});
  // The UI layer answers null where its group does not take raycasts.
  PointerSystem::SetUiHitTest([](Vec2) -> Node* { return nullptr; });
  Tap(Px(0, 0));
  EXPECT_EQ(tile->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerTest, OfTwoCollidersTheNearerWins) {
  Recorder* far = Piece("Far", {0, 0, 3});
  Recorder* near = Piece("Near", {0.2f, 0, 1});
  Tap(Px(0.1f, 0));  // inside both boxes on screen
  EXPECT_TRUE(near->Clicked());
  EXPECT_FALSE(far->Clicked());
}

TEST_F(PointerTest, ADragIsNotATap) {
  Recorder* tile = Piece("Tile", {0, 0, 0});
  tile->drags = true;
  Vec2 start = Px(0, 0);
  Input::InjectPointerDown(start);
  Loop::Step();
  Input::InjectPointerMove(start + Vec2{PointerSystem::dragThreshold() + 5, 0});
  Input::InjectPointerMove(start + Vec2{PointerSystem::dragThreshold() + 8, 0});
  Input::InjectPointerUp(start + Vec2{PointerSystem::dragThreshold() + 8, 0});
  Loop::Step();
  EXPECT_EQ(tile->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "end"}));

  // A wobble under the threshold is still a tap; an up far away without moves is not.
  tile->events.clear();
  Input::InjectPointerDown(start);
  Input::InjectPointerMove(start + Vec2{3, 2});
  Input::InjectPointerUp(start + Vec2{3, 2});
  Loop::Step();
  EXPECT_TRUE(tile->Clicked());
  tile->events.clear();
  Input::InjectPointerDown(start);
  Input::InjectPointerUp(start + Vec2{0, PointerSystem::dragThreshold() + 1});
  Loop::Step();
  EXPECT_FALSE(tile->Clicked());
}

TEST_F(PointerTest, ReleasingOverAnotherTargetIsNoTapAndHandlersAreFoundUpwards) {
  Recorder* a = Piece("A", {-2, 0, 0});
  Recorder* b = Piece("B", {2, 0, 0});
  Input::InjectPointerDown(Px(-2, 0));
  Input::InjectPointerUp(Px(-2, 0.1f));  // a little off, still on A: a tap
  Input::InjectPointerDown(Px(-2, 0));
  Input::SetMultiTouch(true);
  Loop::Step();
  EXPECT_TRUE(a->Clicked());
  a->events.clear();
  PointerSystem::SetDragThreshold(1000);  // so only the target decides
  Input::InjectPointerUp(Px(2, 0));
  Loop::Step();
  EXPECT_EQ(a->events, (std::vector<std::string>{"up"}));
  EXPECT_TRUE(b->events.empty());

  // A collider on a child, the handler on its parent.
  Node* parent = Node::Create("Parent");
  auto* handler = parent->Add<Recorder>();
  Node* child = Node::Create("Child", parent);
  child->transform().SetPosition({0, 3, 0});
  child->Add<HitBox>();
  Tap(Px(0, 3));
  EXPECT_EQ(PointerSystem::HitAt(Px(0, 3)), child);
  EXPECT_EQ(handler->events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PointerTest, KeysTheBackKeyAndTheMultiTouchSwitch) {
  Input::InjectKeyDown(Key::Escape);
  Loop::Step();
  EXPECT_TRUE(Input::backPressed());
  EXPECT_TRUE(Input::KeyHeld(Key::Escape));
  Loop::Step();
  EXPECT_FALSE(Input::backPressed());  // one frame only
  Input::InjectKeyUp(Key::Escape);
  Loop::Step();
  EXPECT_TRUE(Input::KeyReleased(Key::Escape));
  EXPECT_FALSE(Input::KeyHeld(Key::Escape));

  Recorder* a = Piece("A", {-2, 0, 0});
  Recorder* b = Piece("B", {2, 0, 0});
  Input::SetMultiTouch(false);
  Input::InjectPointerDown(Px(-2, 0), 1);
  Input::InjectPointerDown(Px(2, 0), 2);  // a second finger: ignored
  Loop::Step();
  EXPECT_EQ(Input::fingerCount(), 1);
  EXPECT_TRUE(Input::Pressed(0));  // the first finger drives the primary pointer
  Input::InjectPointerUp(Px(-2, 0), 1);
  Input::InjectPointerUp(Px(2, 0), 2);
  Loop::Step();
  EXPECT_TRUE(a->Clicked());
  EXPECT_TRUE(b->events.empty());

  Input::SetMultiTouch(true);
  Input::InjectTap(Px(-2, 0), 1);
  Input::InjectTap(Px(2, 0), 2);
  Loop::Step();
  EXPECT_TRUE(b->Clicked());
}
