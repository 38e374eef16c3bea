#include "game/scenes/SplashScreen.h"

#include <tuple>

#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/i18n/LocalizeText.h"
#include "game/scenes/SortOrders.h"

namespace loom {

using namespace engine;

namespace {

// The back key leaves the game from the start screen.
class QuitOnBack : public Component {
 protected:
  void Update() override {
    if (Input::backPressed()) Services::Application().Quit();
  }
};

}  // namespace

Node* BuildSplashScreen(Node* parent) {
  Node* root = Node::CreateWith<RectTransform>("SplashCanvas", parent);
  root->AddComponent<Canvas>()->SetSortingOrder(SortOrders::kScene);
  root->AddComponent<QuitOnBack>();

  Node* bg = ui::Fill("Backdrop", root);
  bg->AddComponent<Image>();
  bg->AddComponent<GradientEffect>()->SetColors(Color::Hex(0x7B5CC9), Color::Hex(0x2A1C55));
  for (auto [x, y, s, c] : {std::tuple{-320.f, 640.f, 1000.f, 0xFF9E7A},
                            std::tuple{360.f, -620.f, 1100.f, 0x57C7E8},
                            std::tuple{0.f, 80.f, 800.f, 0xFFD36E}}) {
    Node* g = ui::Rect("Glow", bg, {0.5f, 0.5f}, {x, y}, {s, s});
    g->AddComponent<Image>()->SetSprite(UiShapes::Glow(Color::Hex(c).WithAlpha(0.4f)));
  }

  // A ring of thread behind the title.
  Node* ring = ui::Rect("Ring", root, {0.5f, 0.5f}, {0, 180}, {620, 620});
  ShapeStyle ringStyle = ShapeStyle::Gradient(Color::Hex(0xFFE7B0), Color::Hex(0xF29E6B));
  ring->AddComponent<Image>()->SetSprite(UiShapes::Ring(620, 46, ringStyle));

  Text* title = ui::Label(root, "Title", "Loomlight", 170, Color::White(), {0, 180}, {1000, 260},
                          FontWeight::Black);
  ui::Outlined(title, Color::Hex(0x5A2E8C), 10);
  Text* tagline = ui::Label(root, "Tagline", "Tap. Merge. Weave.", 56, Color::Hex(0xFFF1D6),
                            {0, -60}, {900, 90});
  ui::Outlined(tagline, Color::Hex(0x3B2170), 4, false);
  tagline->node()->AddComponent<LocalizeText>();

  Text* loading = ui::Label(root, "LoadingText", "Loading", 52, Color::White().WithAlpha(0.9f),
                            {0, -700}, {700, 90});
  loading->node()->AddComponent<LocalizeText>();
  return root;
}

}  // namespace loom
