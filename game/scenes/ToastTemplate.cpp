/*
 * Builds the toast as a node tree: a root with its own canvas and group, a box holding shadow,
 * panel and label, and a Toast component on the root. It starts at alpha 0 with empty text, and
 * the label and group are handed to Toast, which needs both.
 */
#include "game/scenes/ToastTemplate.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/scenes/SortOrders.h"
#include "game/ui/gameplay/Toast.h"

namespace loom {

using namespace engine;

Node* BuildToast(Node* parent) {
  Node* root = Node::CreateWith<BoxTransform>("Toast", parent);
  root->Add<Canvas>()->SetDrawOrder(SortOrders::kToast);
  auto* group = root->Add<UiGroup>();
  group->SetBlocksTaps(false);
  group->SetInteractable(false);
  group->SetAlpha(0);

  Node* box = ui::Rect("Box", root, {0.5f, 0.5f}, {0, -560}, {860, 150});
  // 60 units wider and taller than the box, so the shadow reaches 30 past each edge before its -10
  // offset.
  Node* shadow = ui::Rect("Shadow", box, {0.5f, 0.5f}, {0, -10}, {920, 210});
  ui::NineSliced(shadow, UiShapes::SoftShadow(70, 30, {0.05f, 0.02f, 0.12f, 0.5f}));
  ShapeStyle style = ShapeStyle::Gradient(Color::Hex(0x3A2D5C).WithAlpha(0.94f),
                                          Color::Hex(0x241A3D).WithAlpha(0.94f));
  style.outline = 4;
  style.outlineColor = Color::Hex(0x8E7BD1).WithAlpha(0.9f);
  style.gloss = 0.35f;
  ui::NineSliced(ui::Fill("Panel", box), UiShapes::RoundedRect(60, style));
  Text* text = ui::Label(box, "Text", "", 48, Color::White(), {0, 2}, {800, 130});
  text->SetWrap(true);
  text->SetShrinkToFit(true, 28);

  auto* toast = root->Add<Toast>();
  toast->_text = text;
  toast->_canvasGroup = group;
  return root;
}

}  // namespace loom
