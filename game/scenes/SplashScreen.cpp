/*
 * Puts the splash art together once and returns its root; nothing here animates it or keeps a
 * pointer to it. The backdrop fills the root and owns the three soft glows, while the ring, title
 * and tagline are its siblings, created after it.
 */
#include "game/scenes/SplashScreen.h"

#include <tuple>

#include "engine/ui/GradientEffect.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/i18n/LocalizeText.h"

namespace loom {

using namespace engine;

Node* BuildSplashScreen(Node* parent) {
  Node* root = ui::Fill("Splash", parent);
  Node* bg = ui::Fill("Backdrop", root);
  bg->Add<Image>();  // takes every tap while the overlay is up
  bg->Add<GradientEffect>()->SetColors(Color::Hex(0x7B5CC9), Color::Hex(0x2A1C55));
  // Each entry is x, y, size and colour: the first glow is 1000 units wide, 320 left of the centre
  // and 640 above it. At 0.4 alpha the gradient still shows through.
  for (auto [x, y, s, c] : {std::tuple{-320.f, 640.f, 1000.f, 0xFF9E7A},
                            std::tuple{360.f, -620.f, 1100.f, 0x57C7E8},
                            std::tuple{0.f, 80.f, 800.f, 0xFFD36E}}) {
    Node* g = ui::Rect("Glow", bg, {0.5f, 0.5f}, {x, y}, {s, s});
    Image* glow = g->Add<Image>();
    glow->SetSprite(UiShapes::Glow(Color::Hex(c).WithAlpha(0.4f)));
    glow->SetTakesTaps(false);
  }

  // A ring of thread behind the title.
  Node* ring = ui::Rect("Ring", root, {0.5f, 0.5f}, {0, 180}, {620, 620});
  ShapeStyle ringStyle = ShapeStyle::Gradient(Color::Hex(0xFFE7B0), Color::Hex(0xF29E6B));
  Image* ringImage = ring->Add<Image>();
  ringImage->SetSprite(UiShapes::Ring(620, 46, ringStyle));
  ringImage->SetTakesTaps(false);

  // The title shares the ring's centre, {0, 180}, so the two have to move together. Its box is
  // 1000 wide against the ring's 620, which lets the name run past the ring.
  Text* title = ui::Label(root, "Title", "Loomlight", 170, Color::White(), {0, 180}, {1000, 260},
                          FontWeight::Black);
  ui::Outlined(title, Color::Hex(0x5A2E8C), 10);
  Text* tagline = ui::Label(root, "Tagline", "Tap. Merge. Weave.", 56, Color::Hex(0xFFF1D6),
                            {0, -60}, {900, 90});
  ui::Outlined(tagline, Color::Hex(0x3B2170), 4, false);
  // Only the tagline is localized; the title is a name and stays as written.
  tagline->node()->Add<LocalizeText>();
  return root;
}

}  // namespace loom
