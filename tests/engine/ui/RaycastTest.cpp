#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/UiHitTest.h"

using namespace engine;

namespace {

class RaycastTest : public UiFixture {
 protected:
  Node* Box(const char* name, Vec2 pos, Vec2 size, Node* parent = nullptr) {
    Node* n = Ui(name, parent);
    Rt(n)->Place({0, 0}, pos, size, {0, 0});  // bottom-left at pos
    n->Add<Image>();
    return n;
  }
};

}  // namespace

TEST_F(RaycastTest, TopmostTargetWinsAndGroupsThatDoNotBlockLetTapsThrough) {
  Node* back = Box("Back", {0, 0}, {1080, 1920});
  Node* card = Box("Card", {200, 200}, {400, 400});
  Node* label = Box("Label", {0, 0}, {100, 100}, card);  // at the card's bottom-left

  EXPECT_EQ(UiHitTest::Top({400, 400}), card);
  EXPECT_EQ(UiHitTest::Top({250, 250}), label);   // children draw over their parent
  EXPECT_EQ(UiHitTest::Top({900, 1500}), back);

  label->Get<Image>()->SetTakesTaps(false);
  EXPECT_EQ(UiHitTest::Top({250, 250}), card);

  auto* group = card->Add<UiGroup>();
  group->SetBlocksTaps(false);
  EXPECT_EQ(UiHitTest::Top({400, 400}), back);
  group->SetBlocksTaps(true);
  card->SetShown(false);
  EXPECT_EQ(UiHitTest::Top({400, 400}), back);
  card->SetShown(true);

  // A canvas with a higher sort order is above the first.
  Node* overlayNode = Node::CreateWith<BoxTransform>("Overlay");
  overlayNode->Add<Canvas>()->SetDrawOrder(10);
  Node* toast = Ui("Toast", overlayNode);
  Rt(toast)->Place({0, 0}, {250, 250}, {100, 100}, {0, 0});
  toast->Add<Image>();
  EXPECT_EQ(UiHitTest::Top({300, 300}), toast);
  EXPECT_EQ(UiHitTest::All({300, 300}), (std::vector<Node*>{toast, card, back}));

  // Nothing that takes raycasts under the point.
  back->SetShown(false);
  EXPECT_EQ(UiHitTest::Top({900, 1500}), nullptr);
}

TEST_F(RaycastTest, MaskedElementsTakeNoTapsOutsideTheirMask) {
  Node* view = Box("View", {100, 100}, {200, 200});
  view->Add<ClipArea>();
  Node* item = Box("Item", {150, 0}, {200, 100}, view);  // half sticks out to the right
  EXPECT_EQ(UiHitTest::Top({280, 150}), item);
  EXPECT_EQ(UiHitTest::Top({380, 150}), nullptr);
}

TEST_F(RaycastTest, ButtonClicksOnlyOnATapWhileInteractable) {
  Input::Reset();
  Input::Install();
  PointerSystem::Reset();
  UiHitTest::Install();
  Node* n = Box("Play", {400, 400}, {300, 120});
  auto* button = n->Add<Button>();
  int clicks = 0;
  button->clicked().Subscribe([&] { ++clicks; });

  Input::InjectTap({500, 450});
  Loop::Step();
  EXPECT_EQ(clicks, 1);

  // Pressed and dragged away: no click. While held it shows the pressed look.
  Input::InjectPointerDown({500, 450});
  Loop::StepFrames(10);
  EXPECT_TRUE(button->held());
  EXPECT_LT(n->transform().localScale().x, 1);
  Input::InjectPointerMove({500, 800});
  Input::InjectPointerUp({500, 800});
  Loop::StepFrames(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(n->transform().localScale().x, 1, 1e-5f);

  // Not interactable (itself, or through a group): no click, the disabled look.
  button->SetInteractable(false);
  Input::InjectTap({500, 450});
  Loop::StepFrames(10);
  EXPECT_EQ(clicks, 1);
  EXPECT_LT(n->Get<Image>()->tint().a, 1);
  button->SetInteractable(true);
  n->Add<UiGroup>()->SetInteractable(false);
  EXPECT_FALSE(button->Press());
  EXPECT_EQ(clicks, 1);
  Input::Uninstall();
}
