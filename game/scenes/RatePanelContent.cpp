// The rate panel's body: five stars, the question, Rate Now (to the store page) and Later.
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/shell/GenericUI.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/PanelChrome.h"
#include "game/scenes/PanelContents.h"

namespace loom {

using namespace engine;

// Fills `body` and keeps no handle to what it adds, since nothing here changes after it is built.
void BuildRatePanelContent(Node* body) {
  Node* glow = ui::Rect("Glow", body, {0.5f, 0.5f}, {0, 200}, {760, 360});
  Image* glowImage = glow->Add<Image>();
  glowImage->SetSprite(UiShapes::Glow(Color::Hex(0xFFD45A).WithAlpha(0.5f)));
  glowImage->SetTakesTaps(false);
  // The sizes and heights mirror around index 2 to form an arc: 115, 140, 170, 140, 115, at x from
  // -290 to 290. With centres 145 apart, the middle star's box overlaps each neighbour's by 10.
  for (int i = 0; i < 5; ++i) {
    const float size = i == 2 ? 170.f : i == 1 || i == 3 ? 140.f : 115.f;
    const float x = (i - 2) * 145.f;
    const float y = 200 + (i == 2 ? 30.f : i == 1 || i == 3 ? 10.f : -10.f);
    Node* star = ui::Rect("Star" + std::to_string(i + 1), body, {0.5f, 0.5f}, {x, y}, {size, size});
    Image* image = star->Add<Image>();
    image->SetSprite(GameIcons::Get(GameIcons::Icon::Star));
    image->SetTakesTaps(false);
  }
  Text* question = chrome::Localized(body, "Question", "Enjoying the game?", 64, Color::Hex(0x4A2E7A),
                                     {0, -10}, {760, 170}, FontWeight::Black);
  // Wrapping lets a long translation use the 170 of height, and shrinking stops at 40.
  question->SetWrap(true);
  question->SetShrinkToFit(true, 40);
  // Rating needs the live GenericUI instance, so the tap is ignored without one; Later goes
  // through a static call and needs no such test.
  chrome::BuildPill(body, "RateNowButton", "Rate Now", {0.5f, 0.5f}, {0, -190}, {480, 140},
                    chrome::PillLook::Green, [] { if (GenericUI::instance) GenericUI::instance->RateUs(); });
  chrome::BuildPill(body, "RateLaterButton", "Later", {0.5f, 0.5f}, {0, -330}, {360, 110},
                    chrome::PillLook::Violet, [] { GenericUI::hidePanel(PanelType::Rate); });
}

}  // namespace loom
