#include "game/scenes/OutOfSpacePanels.h"

#include <algorithm>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiShapes.h"
#include "game/core/RC_Handler.h"
#include "game/scenes/PanelChrome.h"
#include "game/scenes/PerkBar.h"
#include "game/ui/fx/SafeAreaPanel.h"
#include "game/shell/CoinWalletTemplate.h"
#include "game/ui/gameplay/GamePlayUI.h"

namespace loom {

using namespace engine;
using chrome::Decor;
using chrome::Glossy;

namespace {

// A card with a title ribbon and a cross, like the navigator's panels but scaled as a whole.
Node* Card(Node* parent, const std::string& name, const std::string& titleKey, Vec2 size,
           std::function<void()> onClose) {
  Node* card = ui::Rect(name, parent, {0.5f, 0.5f}, {0, 40}, size);
  chrome::CardFace(card);
  chrome::Ribbon ribbon =
      chrome::BuildRibbon(card, "Ribbon", {0.5f, 1}, {0, -10}, {size.x * 0.74f, 150},
                          size.x * 0.64f, chrome::Finish::Bevelled, titleKey, 66);
  // Titles are translated and can come out longer than the English; the text may drop from 66 to
  // 28 to stay in its box.
  ribbon.title->SetShrinkToFit(true, 28);
  chrome::BuildCloseButton(card, {-34, -34}, 110, chrome::Finish::Bevelled, std::move(onClose));
  return card;
}

// A big round picture with a glow behind it.
void Emblem(Node* card, const SpritePtr& sprite, Vec2 pos) {
  Node* glow = ui::Rect("Glow", card, {0.5f, 0.5f}, pos, {420, 420});
  Decor(glow, UiShapes::Glow(Color::Hex(0xFFE9A8).WithAlpha(0.75f)));
  Node* pic = ui::Rect("Emblem", card, {0.5f, 0.5f}, pos, {220, 220});
  Decor(pic, sprite);
}

// The pill's label moves left to make room for what follows it on the right.
Text* ShiftLabel(Node* pill, float dx, float width) {
  Node* label = pill->child(0);
  auto* rt = label->Get<BoxTransform>();
  rt->SetAnchoredPosition({dx, rt->anchoredPosition().y});
  rt->SetSizeOffset({width, rt->sizeOffset().y});
  return label->Get<Text>();
}

// The offer's cover: shown with its card and faded in and out with the card's pop, but never
// scaled by it, so it covers the whole screen from the first frame it shows.
class CoverWithCard : public Component {
 public:
  Ref<BoxTransform> card;
  Ref<Node> cover;
  Ref<UiGroup> fade;

 protected:
  void AfterUpdate() override {
    if (!card || !cover) return;
    const bool shown = card->node()->shownInTree();
    if (cover->shown() != shown) cover->SetShown(shown);
    // The pop grows the card from 0 and a close shrinks it to 0.3 before hiding it: the cover
    // is clear at 0.3 and whole from 1.
    if (shown && fade) fade->SetAlpha(std::clamp((card->localScale().x - 0.3f) / 0.7f, 0.f, 1.f));
  }
};

// A sad, tangled spool: the fail panel's emblem.
SpritePtr TangledSpool() {
  return UiShapes::Circle(220, Glossy(0xFF8A7A, 0xD63A48, 0xFFFFFF, 8));
}

}  // namespace

void BuildOutOfSpacePanel(Node* root, GamePlayUI* gp) {
  Ref<GamePlayUI> ui = gp;
  // The cover spans the screen (the cards' area is the safe area), just under the cards.
  Node* holder = ui::Fill("OutOfSpaceBackdrop", root->parent() ? root->parent() : root);
  holder->transform().MoveToIndex(root->transform().indexInParent());
  Node* cover = chrome::BuildBackdrop(holder, "Cover");
  cover->SetShown(false);
  Node* card = Card(root, "OutOfSpacePanel", "Out of Space!", {920, 1140}, [ui] {
    if (ui) ui->closeOutofSpcaePnl();
  });
  Emblem(card, PerkIconSprite(1), {0, 210});
  Text* text = chrome::Localized(card, "Description", "Use Extra Space to free up the slots for coils", 42,
                                 Color::Hex(0x4A3A78), {0, -20}, {800, 120});
  text->SetWrap(true);
  text->SetShrinkToFit(true, 22);

  Node* coins = chrome::BuildPill(card, "PlayOnCoinsButton", "Revive", {0.5f, 0.5f}, {0, -200}, {600, 140},
                                  chrome::PillLook::Orange, [ui] {
                                    if (ui) ui->playOnCoins();
                                  });
  ShiftLabel(coins, -80, 340);
  Node* coin = ui::Rect("Coin", coins, {0.5f, 0.5f}, {130, 2}, {70, 70});
  Decor(coin, CoinSprite());
  Text* price = ui::Label(coins, "Price", std::to_string(RC_Handler::priceRevive), 56, Color::White(), {220, 4},
                          {110, 80}, FontWeight::Black);
  price->SetShrinkToFit(true, 24);
  ui::Outlined(price, Color::Black().WithAlpha(0.35f), 4);
  gp->playOnPriceTxt = price;

  Node* advert = chrome::BuildPill(card, "PlayOnAdButton", "Play On", {0.5f, 0.5f}, {0, -370}, {600, 140},
                                   chrome::PillLook::Green, [ui] {
                                     if (ui) ui->watchAdToPlayOn();
                                   });
  ShiftLabel(advert, 40, 400);
  chrome::BuildAdMark(advert, {0, 0.5f}, {90, 4});
  card->SetShown(false);
  gp->outOfSpacePanel = card->Get<BoxTransform>();
  auto* follow = holder->Add<CoverWithCard>();
  follow->card = gp->outOfSpacePanel;
  follow->cover = cover;
  follow->fade = cover->Add<UiGroup>();
}

void BuildFailPanel(Node* root, GamePlayUI* gp) {
  Ref<GamePlayUI> ui = gp;
  // Shown directly (not through the panels' dim): its own cover takes every tap.
  Node* panel = chrome::BuildBackdrop(root, "FailPanel");
  Node* area = ui::Fill("FailArea", panel);
  area->Add<SafeAreaPanel>();
  Node* card = Card(area, "FailCard", "Level Failed!", {920, 1080}, [ui] {
    if (ui) ui->closeFailPanel();
  });
  Emblem(card, TangledSpool(), {0, 200});
  Node* emblem = card->child(card->childCount() - 1);
  for (float angle : {45.f, -45.f}) {
    Node* bar = ui::Rect("Cross", emblem, {0.5f, 0.5f}, {0, 0}, {120, 30});
    Decor(bar, UiShapes::RoundedRect(15, ShapeStyle::Solid(Color::White())));
    bar->transform().SetLocalAngles({0, 0, angle});
  }
  chrome::BuildPill(card, "TryAgainButton", "Try Again", {0.5f, 0.5f}, {0, -130}, {600, 140},
                    chrome::PillLook::Green, [ui] {
                      if (ui) ui->tryAgain();
                    });
  Node* skip = chrome::BuildPill(card, "SkipLevelButton", "Skip Level", {0.5f, 0.5f}, {0, -300}, {600, 140},
                                 chrome::PillLook::Orange, [ui] {
                                   if (ui) ui->watchAdToSkipLevel(true);
                                 });
  ShiftLabel(skip, 40, 400);
  chrome::BuildAdMark(skip, {0, 0.5f}, {90, 4});
  panel->SetShown(false);
  gp->failPanel = panel;
}

}  // namespace loom
