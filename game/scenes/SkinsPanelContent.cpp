// The Skins panel's body: a card per theme, two to a row, each with a preview of the board the
// theme dresses (background, printer, floor, walls and deck), its name and its button.
#include <memory>
#include <string>

#include "engine/render/ArtRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/home/SkinsHandler.h"
#include "game/leveldata/ColorSchemeAsset.h"
#include "game/scenes/GameArt.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/HomeFeaturePanels.h"
#include "game/scenes/PanelChrome.h"
#include "game/scenes/PanelContents.h"

namespace loom {

using namespace engine;

namespace {

constexpr Vec2 kCard{420, 300};
constexpr Vec2 kPreview{380, 130};

// A picture of one scheme's board in `box`: its background, the printer's strip, a floor of
// tiles with a wall in it and the deck's base with its slot points.
void BuildSchemePreview(Node* box, int scheme) {
  const auto asset = ColorSchemeAsset::Load(scheme);
  if (!asset) return;  // the loader has said what is wrong; the card stays plain
  const Vec2 size = box->Get<BoxTransform>()->sizeOffset();
  chrome::Decor(ui::Fill("Background", box), ArtRegistry::GetSprite(asset->BackgroundMaterial));
  Node* printer = ui::Rect("Printer", box, {0.5f, 1}, {0, -18}, {size.x * 0.8f, 34});
  ui::NineSliced(printer, ArtRegistry::GetSprite(asset->PrinterSprite))->SetTakesTaps(false);
  const float tile = 36;
  const int columns = size.x > 200 ? 6 : 2;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < columns; ++col) {
      const Vec2 pos{(static_cast<float>(col) - (columns - 1) * 0.5f) * (tile + 2),
                     6 - static_cast<float>(row) * (tile + 2)};
      Node* floor = ui::Rect("Floor", box, {0.5f, 0.5f}, pos, {tile, tile});
      const bool wall = row == 0 && (col == 1 || col == columns - 2) && columns > 2;
      if (wall) {
        const MaterialPtr m = ArtRegistry::GetMaterial(asset->WallMaterial.front());
        ShapeStyle s = ShapeStyle::Gradient(Lerp(m->color(), Color::White(), 0.2f), m->color());
        s.bevel = 0.5f;
        chrome::Decor(floor, UiShapes::RoundedRect(8, s));
      } else {
        chrome::Decor(floor, ArtRegistry::GetSprite(asset->FloorTileMaterial));
      }
    }
  Node* deck = ui::Rect("Deck", box, {0.5f, 0}, {0, 12}, {size.x * 0.8f, 30});
  ui::NineSliced(deck, ArtRegistry::GetSprite(asset->DeckBase))->SetTakesTaps(false);
  const int points = columns > 2 ? 7 : 2;
  for (int i = 0; i < points; ++i) {
    const float step = size.x * 0.8f / static_cast<float>(points + 1);
    Node* point = ui::Rect("Point", deck, {0, 0.5f}, {step * static_cast<float>(i + 1), 0}, {18, 18});
    chrome::Decor(point, ArtRegistry::GetSprite(asset->DeckPointSprite));
  }
}

void BuildCard(Node* grid, SkinsHandler* handler, int offer) {
  const SkinOffer& o = kSkinOffers[static_cast<std::size_t>(offer)];
  const float x = offer % 2 == 0 ? -220.f : 220.f;
  const float y = 470 - static_cast<float>(offer / 2) * 315;
  // The last card sits alone in its row, in the middle.
  const bool alone = offer == kSkinOfferCount - 1 && kSkinOfferCount % 2 == 1;
  Node* card = ui::Rect("Skin" + std::to_string(offer), grid, {0.5f, 0.5f}, {alone ? 0 : x, y}, kCard);
  SkinsHandler::Card& view = handler->cards[static_cast<std::size_t>(offer)];

  ui::NineSliced(card, chrome::Tile(0xFFFFFF, 0xF3ECFF, 0xD9CCFF));
  Ref<SkinsHandler> self = handler;
  chrome::OnTap(card, [self, offer] { if (self) self->Choose(offer); });

  Node* preview = ui::Rect("Preview", card, {0.5f, 1}, {0, -16 - kPreview.y / 2}, kPreview);
  if (o.scheme >= 0) {
    BuildSchemePreview(preview, o.scheme);
  } else {
    // The theme that changes with levels shows the three it moves through.
    for (int k = 0; k < 3; ++k) {
      Node* third = ui::Rect("Scheme" + std::to_string(k), preview, {0.5f, 0.5f},
                             {(static_cast<float>(k) - 1) * kPreview.x / 3, 0}, {kPreview.x / 3, kPreview.y});
      BuildSchemePreview(third, k);
    }
  }

  Text* name = chrome::Localized(card, "Name", o.name, 38, Color::Hex(0x4A2E7A), {0, -31}, {390, 72},
                                 FontWeight::Black);
  name->SetShrinkToFit(true, 30);

  Node* button = ui::Rect("Button", card, {0.5f, 0}, {0, 44}, {280, 72});
  view.face = ui::NineSliced(button, handler->buyFace);
  view.face->SetTakesTaps(false);
  Node* coin = ui::Rect("Coin", button, {0.5f, 0.5f}, {-78, 2}, {54, 54});
  chrome::Decor(coin, GameIcons::Get(GameIcons::Icon::Coin));
  view.coin = coin;
  view.action = ui::Label(button, "Label", "", 42, Color::White(), {18, 2}, {200, 60}, FontWeight::Black);
  view.action->SetShrinkToFit(true, 28);
  ui::Outlined(view.action, Color::Hex(0x2C1A66).WithAlpha(0.6f), 4, false);

  // The theme in use wears a gold rim over its card.
  Node* chosen = ui::Fill("Chosen", card);
  chosen->Get<BoxTransform>()->Stretch(-6, -6, -6, -6);
  ShapeStyle rim = ShapeStyle::Solid(Color::Hex(0xFFB43C).WithAlpha(0));
  rim.outline = 10;
  rim.outlineColor = Color::Hex(0xFFB43C);
  ui::NineSliced(chosen, UiShapes::RoundedRect(40, rim))->SetTakesTaps(false);
  view.chosenFrame = chosen;
}

}  // namespace

void BuildSkinsPanelContent(Node* body) {
  GameArt::RegisterSchemes();
  Node* card = body->parent();
  Node* holder = card->parent()->parent();
  auto* handler = holder->Add<SkinsHandler>();
  handler->buyFace = chrome::Tile(0xFFD45A, 0xF29A22, 0xFFFFFF);
  handler->useFace = chrome::Tile(0x9BF06A, 0x3FB83C, 0xFFFFFF);
  handler->inUseFace = chrome::Tile(0xC9BFE6, 0x9A8CC8, 0xFFFFFF);
  for (int i = 0; i < kSkinOfferCount; ++i) BuildCard(body, handler, i);
  handler->Refresh();
  handler->panelLockObj = BuildFeatureLock(card, "SkinsLock", handler, "Skins unlock at Level {0}");
}

}  // namespace loom
