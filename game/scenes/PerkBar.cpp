/*
 * Builds the booster bar at the bottom of the game screen, the panel that announces a new booster,
 * and the small looping scenes that show what a booster does. BuildPerkBar comes first: it creates
 * the PerksController and fills it with buttons, sprites and scene builders. BuildPerkUnlockPanel
 * then takes that controller and adds the panel's parts. A booster's id picks its symbol, colours,
 * price, count text and scene, so the lists filled here must keep the same order. Taps go back to
 * the controller through a Ref.
 */
#include "game/scenes/PerkBar.h"

#include <algorithm>
#include <string>

#include "engine/render/ProceduralTextures.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "engine/ui/UiTweens.h"
#include "game/ui/gameplay/PerksController.h"
#include "game/scenes/GamePlayLayout.h"
#include "game/scenes/IconPainter.h"
#include "game/scenes/PanelChrome.h"
#include "game/shell/CoinWalletTemplate.h"
#include "game/ui/gameplay/GamePlayUI.h"

namespace loom {

using namespace engine;
using chrome::Decor;
using chrome::Glossy;

namespace {

// Must stay a compile-time constant, since it also sizes the icon cache in PerkIconSprite.
constexpr int kButtons = OfferedBoosterCount();
constexpr float kButton = 140;
constexpr uint32_t kSpoolColors[] = {0xE04848, 0x3E7BE0, 0x4CC463, 0xF2C230, 0x9B59D0, 0xF08A3C, 0x40C8C8};

// ---- icons: white symbols painted over a glossy badge -----------------------------------------

using P = IconPainter;

// An arrow head at `tip` pointing along `dir` (unit), `size` long.
P::Shape Head(Vec2 tip, Vec2 dir, float size) {
  // `n` is `dir` turned by a quarter, so the base is square to the arrow and 1.5 * size wide. For
  // the tip (-0.375, -0.45) pointing down with size 0.325, the base is centred at (-0.375, -0.125)
  // with its corners 0.244 to either side. A `dir` that is not of unit length would distort the
  // head.
  const Vec2 n{-dir.y, dir.x}, back = tip - dir * size;
  return P::Polygon({tip, back + n * (size * 0.75f), back - n * (size * 0.75f)});
}

// In the painter's space from -1 to 1: one unit is 80 pixels of the 160-pixel badge.
P::Shape Symbol(int id) {
  switch (id) {
    case 0:  // a curved arrow turning back
      // The arc ends at 180 degrees, at x = 0.05 - 0.425 = -0.375. The head's tip has the same x,
      // so the head carries the stroke on.
      return P::Union(P::Arc({0.05f, -0.025f}, 0.425f, 0.2f, -70, 180),
                      Head({-0.375f, -0.45f}, {0, -1}, 0.325f));
    case 1: {  // a plus over a row of slots
      P::Shape s = P::Union(P::Line({-0.275f, 0.275f}, {0.275f, 0.275f}, 0.2f),
                            P::Line({0, 0}, {0, 0.55f}, 0.2f));
      for (float x : {-0.475f, 0.f, 0.475f})
        s = P::Union(s, P::Box({x, -0.375f}, {0.175f, 0.175f}, 0.0625f));
      return s;
    }
    case 3: {  // a horseshoe magnet, its poles capped
      P::Shape s = P::Arc({0, -0.05f}, 0.36f, 0.26f, 180, 360);
      for (float x : {-0.36f, 0.36f})
        s = P::Union(s, P::Union(P::Box({x, 0.175f}, {0.13f, 0.225f}), P::Box({x, 0.55f}, {0.13f, 0.09f}, 0.03f)));
      return s;
    }
    // Id 2 lands here, and so would an id without a symbol of its own. BadgeStyle falls back in
    // the same way, so symbol and colours stay a pair.
    default: {  // two crossing arrows
      // The sine and cosine of 45 degrees, which gives Head the unit directions it needs.
      const float k = 0.7071f;
      P::Shape s = P::Union(P::Line({-0.475f, -0.35f}, {0.275f, 0.35f}, 0.175f),
                            P::Line({-0.475f, 0.35f}, {0.275f, -0.35f}, 0.175f));
      return P::Union(
          s, P::Union(Head({0.525f, 0.5f}, {k, k}, 0.35f), Head({0.525f, -0.5f}, {k, -k}, 0.35f)));
    }
  }
}

// The badge colours per booster.
ShapeStyle BadgeStyle(int id) {
  switch (id) {
    case 0: return Glossy(0x9FD8FF, 0x3A86E0, 0xFFFFFF, 7);
    case 1: return Glossy(0x8EE65A, 0x2FAE3C, 0xFFFFFF, 7);
    case 3: return Glossy(0xFF9AA8, 0xE0405A, 0xFFFFFF, 7);
    default: return Glossy(0xFFC65A, 0xF28A22, 0xFFFFFF, 7);
  }
}

// ---- the showcases -----------------------------------------------------------------------

Node* Spool(Node* parent, const std::string& name, Vec2 pos, uint32_t color, float size) {
  // The nodes keep the exact size while the textures take whole pixels: at a size of 66 the hole
  // is 19.8 wide and its texture 19.
  Node* s = ui::Rect(name, parent, {0.5f, 0.5f}, pos, {size, size});
  Decor(s, UiShapes::Circle(static_cast<int>(size), Glossy(color, color, 0xFFFFFF, 5)));
  Node* hole = ui::Rect("Hole", s, {0.5f, 0.5f}, {0, 0}, {size * 0.3f, size * 0.3f});
  Decor(hole, UiShapes::Circle(static_cast<int>(size * 0.3f), ShapeStyle::Solid(Color::Hex(0xF3E4CC))));
  return s;
}

Node* Slots(Node* parent, const std::string& name, Vec2 pos, int count, float pitch, float size) {
  // Five slots at a pitch of 100 and a size of 80 give a row of 524 by 104, with slots from -200
  // to 200. Dividing by 2.f below keeps the half step that an even count needs. The scenes place
  // their spools on this grid by hand, so a changed pitch needs changed positions there.
  Node* row = ui::Rect(name, parent, {0.5f, 0.5f}, pos, {pitch * count + 24, size + 24});
  ui::NineSliced(row, UiShapes::RoundedRect(30, Glossy(0xC89A6A, 0x9C6E44, 0x6E4A2A, 4)))->SetTakesTaps(false);
  for (int i = 0; i < count; ++i) {
    Node* slot = ui::Rect("Slot" + std::to_string(i), row, {0.5f, 0.5f}, {(i - (count - 1) / 2.f) * pitch, 0}, {size, size});
    Decor(slot, UiShapes::Circle(static_cast<int>(size), ShapeStyle::Solid(Color::Hex(0xE8C9A0))));
  }
  return row;
}

BoxTransform* RT(Node* n) { return n->Get<BoxTransform>(); }

Node* Stage(Node* parent) {
  // A scene hangs its parts under this one node and returns it, so its caller has a single root to
  // deal with.
  Node* root = ui::Fill("Showcase", parent);
  return root;
}

// Undo: a coil flies from its tile into the deck; the Undo badge pulses and it flies back.
Node* UndoShowcase(Node* parent) {
  Node* root = Stage(parent);
  Node* tile = ui::Rect("Tile", root, {0.5f, 0.5f}, {0, 90}, {130, 130});
  ui::NineSliced(tile, UiShapes::RoundedRect(22, Glossy(0xF2DDB8, 0xD9BC8C, 0xA88556, 4)))->SetTakesTaps(false);
  Slots(root, "Deck", {0, -110}, 5, 100, 80);
  Spool(root, "Red", {-200, -110}, kSpoolColors[0], 80);
  Node* coil = Spool(root, "Coil", {0, 90}, kSpoolColors[1], 96);
  Node* badge = ui::Rect("UndoBadge", root, {0.5f, 0.5f}, {250, 90}, {110, 110});
  Decor(badge, PerkIconSprite(0));
  // `deck` is the second of the five slots; the first, at -200, already holds the red spool. On
  // the way the coil shrinks to 0.84 * 96, about 80, the size of a spool in the deck.
  const Vec2 home{0, 90}, deck{-100, -110};
  // Then starts a new step and With runs alongside the step before it. The coil ends at `home` in
  // full size and the badge at scale 1, as they began, so the loop restarts without a jump.
  Sequence::Create(root)
      .ThenWait(0.4f)
      .Then(TweenAnchorPos(RT(coil), deck, 0.45f).Eased(Ease::InOutQuad))
      .With(TweenScale(RT(coil), 0.84f, 0.45f))
      .ThenWait(0.5f)
      .Then(TweenScale(RT(badge), 1.25f, 0.15f).Eased(Ease::OutQuad))
      .Then(TweenScale(RT(badge), 1.f, 0.2f).Eased(Ease::InQuad))
      .Then(TweenAnchorPos(RT(coil), home, 0.5f).Eased(Ease::OutBack))
      .With(TweenScale(RT(coil), 1.f, 0.5f))
      .ThenWait(0.8f)
      .Looping(-1);
  return root;
}

// Extra space: the deck's last two spools rise into the extra row and come back.
Node* ExtraSpaceShowcase(Node* parent) {
  Node* root = Stage(parent);
  Slots(root, "ExtraRow", {0, 80}, 7, 86, 66);
  Slots(root, "Deck", {0, -90}, 7, 86, 66);
  std::vector<Node*> spools;
  // i / 3 gives three spools of one colour and three of the next. For spool 6 it gives 2, and the
  // added 2 makes that 4, so the last spool has a colour of its own.
  for (int i = 0; i < 7; ++i)
    spools.push_back(Spool(root, "Spool" + std::to_string(i), {(i - 3) * 86.f, -90}, kSpoolColors[i / 3 + (i == 6 ? 2 : 0)], 66));
  Sequence seq = Sequence::Create(root);
  seq.ThenWait(0.5f);
  // Spool 6 goes first, to the extra slot at -3 * 86 = -258, then spool 5 to -172.
  for (int k = 0; k < 2; ++k)
    seq.Then(TweenAnchorPos(RT(spools[6 - k]), {(k - 3) * 86.f, 80}, 0.35f).Eased(Ease::OutBack));
  seq.ThenWait(1.0f);
  // Counts down, so the last spool to leave is the first back: spool 5 to 172, then spool 6 to
  // 258, where they started.
  for (int k = 1; k >= 0; --k)
    seq.Then(TweenAnchorPos(RT(spools[6 - k]), {(3 - k) * 86.f, -90}, 0.3f).Eased(Ease::InOutQuad));
  seq.ThenWait(0.6f).Looping(-1);
  return root;
}

// Shuffle: four coils gather in the middle and land on each other's tiles, then back.
Node* ShuffleShowcase(Node* parent) {
  Node* root = Stage(parent);
  const Vec2 at[] = {{-90, 80}, {90, 80}, {-90, -100}, {90, -100}};
  std::vector<Node*> coils;
  for (int i = 0; i < 4; ++i) {
    Node* tile = ui::Rect("Tile" + std::to_string(i), root, {0.5f, 0.5f}, at[i], {150, 150});
    ui::NineSliced(tile, UiShapes::RoundedRect(22, Glossy(0xF2DDB8, 0xD9BC8C, 0xA88556, 4)))->SetTakesTaps(false);
  }
  // A loop of its own, so the coils come after the four tiles and are drawn over them even while
  // crossing a neighbour's tile.
  for (int i = 0; i < 4; ++i) coils.push_back(Spool(root, "Coil" + std::to_string(i), at[i], kSpoolColors[i], 100));
  // perm[i] is the tile that coil i lands on: 0 goes to 3, 1 to 2, 2 to 0 and 3 to 1. No coil
  // keeps its tile and no tile gets two, which a changed list has to keep.
  const int perm[] = {3, 2, 0, 1};
  Sequence seq = Sequence::Create(root);
  seq.ThenWait(0.5f);
  // The first tween opens a step with Then and the other three join it through With, so the coils
  // move together; with Then throughout they would go one by one.
  auto gather = [&](float t) {
    for (int i = 0; i < 4; ++i) {
      TweenHandle h = TweenAnchorPos(RT(coils[i]), {0, -10}, t).Eased(Ease::InBack);
      if (i == 0) seq.Then(h); else seq.With(h);
    }
  };
  // Grouped like `gather`. The call with false sends the coils back to their own tiles, so the
  // loop ends as it began.
  auto land = [&](bool shuffled, float t) {
    for (int i = 0; i < 4; ++i) {
      TweenHandle h = TweenAnchorPos(RT(coils[i]), shuffled ? at[perm[i]] : at[i], t).Eased(Ease::OutBack);
      if (i == 0) seq.Then(h); else seq.With(h);
    }
  };
  gather(0.4f);
  land(true, 0.45f);
  seq.ThenWait(1.0f);
  gather(0.4f);
  land(false, 0.45f);
  seq.ThenWait(1.0f).Looping(-1);
  return root;
}

// Magnet: the deck holds two reds; the red behind a closed coil flies in and the three merge.
Node* MagnetShowcase(Node* parent) {
  Node* root = Stage(parent);
  const float xs[] = {-130, 0, 130};
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 3; ++i) {
      Node* tile = ui::Rect("Tile" + std::to_string(row * 3 + i), root, {0.5f, 0.5f}, {xs[i], 140 - row * 115.f}, {108, 108});
      ui::NineSliced(tile, UiShapes::RoundedRect(20, Glossy(0xF2DDB8, 0xD9BC8C, 0xA88556, 4)))->SetTakesTaps(false);
    }
  Spool(root, "Blue", {xs[0], 140}, kSpoolColors[1], 84);
  Spool(root, "Green", {xs[2], 140}, kSpoolColors[2], 84);
  Spool(root, "Yellow", {xs[0], 25}, kSpoolColors[3], 84);
  Spool(root, "Closed", {xs[1], 25}, 0x8C8498, 84);  // a closed coil in front of the red
  Spool(root, "Purple", {xs[2], 25}, kSpoolColors[4], 84);
  Slots(root, "Deck", {0, -140}, 5, 100, 80);
  Node* red0 = Spool(root, "Red0", {-200, -140}, kSpoolColors[0], 80);
  Node* red1 = Spool(root, "Red1", {-100, -140}, kSpoolColors[0], 80);
  // The upper middle tile, which the spools above leave free; the closed coil lies on the tile
  // below it.
  const Vec2 home{xs[1], 140};
  Node* coil = Spool(root, "Coil", home, kSpoolColors[0], 84);
  Node* badge = ui::Rect("MagnetBadge", root, {0.5f, 0.5f}, {290, 80}, {110, 110});
  Decor(badge, PerkIconSprite(3));
  // The coil lands at x = 0, the third deck slot, beside the reds at -200 and -100, and at 0.95 *
  // 84 = 79.8 it matches their 80. The three then shrink to nothing together. While the coil is at
  // scale 0, a step of 0.01 seconds puts it back on its tile, so the jump is not seen, and the
  // three grow again for the next round.
  Sequence::Create(root)
      .ThenWait(0.5f)
      .Then(TweenScale(RT(badge), 1.25f, 0.15f).Eased(Ease::OutQuad))
      .Then(TweenScale(RT(badge), 1.f, 0.2f).Eased(Ease::InQuad))
      .Then(TweenAnchorPos(RT(coil), {0, -140}, 0.5f).Eased(Ease::InOutQuad))
      .With(TweenScale(RT(coil), 0.95f, 0.5f))
      .ThenWait(0.25f)
      .Then(TweenScale(RT(red0), 0.f, 0.3f).Eased(Ease::InBack))
      .With(TweenScale(RT(red1), 0.f, 0.3f).Eased(Ease::InBack))
      .With(TweenScale(RT(coil), 0.f, 0.3f).Eased(Ease::InBack))
      .ThenWait(0.6f)
      .Then(TweenAnchorPos(RT(coil), home, 0.01f))
      .Then(TweenScale(RT(coil), 1.f, 0.35f).Eased(Ease::OutBack))
      .With(TweenScale(RT(red0), 1.f, 0.35f).Eased(Ease::OutBack))
      .With(TweenScale(RT(red1), 1.f, 0.35f).Eased(Ease::OutBack))
      .ThenWait(0.7f)
      .Looping(-1);
  return root;
}

// ---- the buttons --------------------------------------------------------------------------

Node* BoosterButton(Node* parent, int id, PerksController* perks) {
  // Buttons are 180 apart and centred as a group: with four of them, id 0 would stand at -1.5 *
  // 180 = -270 and id 3 at 270. The children below are numbered by their order of creation, so a
  // new one belongs at the end.
  Node* b = ui::Rect("Booster" + std::to_string(id), parent, {0.5f, 0.5f}, {(id - (kButtons - 1) / 2.f) * 180.f, 4}, {kButton, kButton});
  b->Add<Image>()->SetSprite(UiShapes::Circle(static_cast<int>(kButton), Glossy(0xC9BFE6, 0x9C8FC8, 0xFFFFFF, 5)));
  // 0: the icon
  Node* icon = ui::Rect("Icon", b, {0.5f, 0.5f}, {0, 0}, {kButton - 14, kButton - 14});
  Decor(icon, SpritePtr());
  // 1: the count badge
  Node* count = ui::Rect("CountBadge", b, {0.5f, 0.5f}, {50, 50}, {60, 60});
  Decor(count, UiShapes::Circle(60, Glossy(0xFF8A7A, 0xE04848, 0xFFFFFF, 5)));
  Text* countText = ui::Label(count, "Count", "0", 36, Color::White(), {0, 2}, {54, 50}, FontWeight::Black);
  countText->SetShrinkToFit(true, 18);
  // Appended, not stored by id, so the buttons have to be built in id order for the index in
  // PerkCountTxts to match.
  perks->PerkCountTxts.emplace_back(countText);
  // 2: the price badge
  Node* price = ui::Rect("PriceBadge", b, {0.5f, 0.5f}, {0, -58}, {132, 48});
  ui::NineSliced(price, UiShapes::RoundedRect(24, Glossy(0x5B4596, 0x3A2A6A, 0xFFFFFF, 4)))->SetTakesTaps(false);
  Node* coin = ui::Rect("Coin", price, {0.5f, 0.5f}, {-40, 0}, {40, 40});
  Decor(coin, CoinSprite());
  // The price is read once, while the button is built, and `id` must be a valid index into
  // PerkPrice.
  Text* priceText = ui::Label(price, "Price", std::to_string(PerksController::PerkPrice[static_cast<std::size_t>(id)]),
                              32, Color::White(), {16, 2}, {76, 42}, FontWeight::Black);
  priceText->SetShrinkToFit(true, 18);
  // 3: the lock cover; child 1 is the unlock level
  Node* lock = ui::Rect("LockCover", b, {0.5f, 0.5f}, {0, 0}, {kButton, kButton});
  // Decor takes no taps, so a tap on a locked booster still reaches the button and the controller
  // decides what to do.
  Decor(lock, UiShapes::Circle(static_cast<int>(kButton), Glossy(0x9A90B8, 0x6E6490, 0xFFFFFF, 5)));
  Node* padlock = ui::Rect("Padlock", lock, {0.5f, 0.5f}, {0, 16}, {60, 70});
  Node* shackle = ui::Rect("Shackle", padlock, {0.5f, 0.5f}, {0, 14}, {42, 42});
  Decor(shackle, UiShapes::Ring(42, 9, ShapeStyle::Solid(Color::White())));
  Node* body = ui::Rect("Body", padlock, {0.5f, 0.5f}, {0, -10}, {54, 40});
  Decor(body, UiShapes::RoundedRect(9, ShapeStyle::Solid(Color::White())));
  // The level text is the lock cover's child 1; its pill belongs to child 0.
  Node* tag = ui::Rect("LevelTag", padlock, {0.5f, 0.5f}, {0, -62}, {150, 46});
  ui::NineSliced(tag, UiShapes::RoundedRect(23, Glossy(0x5B4596, 0x3A2A6A, 0xFFFFFF, 3)))->SetTakesTaps(false);
  // The pill stands at 16 - 62 = -46 in the cover's space, so this text at -44 falls on it
  // although the two have different parents.
  Text* level = ui::Label(lock, "LevelText", "Level 5", 28, Color::White(), {0, -44}, {136, 40}, FontWeight::Black);
  level->SetShrinkToFit(true, 16);
  // 4: the unavailable cover; it takes the tap so a greyed booster does nothing
  Node* off = ui::Rect("Unavailable", b, {0.5f, 0.5f}, {0, 0}, {kButton, kButton});
  off->Add<Image>()->SetSprite(UiShapes::Circle(static_cast<int>(kButton), ShapeStyle::Solid(Color::Hex(0x3A2F52).WithAlpha(0.55f))));
  off->SetShown(false);

  Ref<PerksController> ref = perks;
  chrome::OnTap(b, [ref, id] {
    if (ref) ref->OnClickPerkBtn(id);
  });
  return b;
}

}  // namespace

SpritePtr PerkIconSprite(int id) {
  // Sprites are painted on first use, one per booster, and kept for the rest of the run. An id out
  // of range is clamped to the nearest end, so -1 gives the icon of booster 0.
  static SpritePtr cache[kButtons];
  const int i = std::clamp(id, 0, kButtons - 1);
  if (!cache[i]) {
    IconPainter painter(ProceduralTextures::Circle(160, BadgeStyle(i)));
    painter.Fill(Symbol(i), Color::White());
    cache[i] = painter.ToSprite("PerkIcon" + std::to_string(i));
  }
  return cache[i];
}

PerkBarParts BuildPerkBar(Node* safe, Node* root, GamePlayUI* gp) {
  PerkBarParts parts;
  Node* bar = ui::Rect("PerksBar", safe, {0.5f, 0}, {0, 0}, {760, GamePlayLayout::kBoosterBarHeight});
  // With anchor and pivot both at the bottom centre, the bar stands on the lower edge of `safe`
  // and reaches upwards.
  bar->Get<BoxTransform>()->SetPivot({0.5f, 0});
  ui::NineSliced(ui::Fill("Tray", bar), UiShapes::RoundedRect(60, Glossy(0xF7EEE0, 0xE3D3BC, 0xC9AE8A, 5)))
      ->SetTakesTaps(false);
  Node* buttons = ui::Fill("PerksParent", bar);

  Node* ctrlNode = ui::Fill("PerksController", root);
  // Created once every field is wired: the controller draws the bar when created.
  ctrlNode->SetShown(false);
  // Added before the buttons, because BoosterButton appends its count text to it and keeps a Ref
  // to it for the tap.
  auto* perks = ctrlNode->Add<PerksController>();
  perks->PerksParent = buttons;
  perks->BtnSprites = {UiShapes::Circle(static_cast<int>(kButton), Glossy(0xC9BFE6, 0x9C8FC8, 0xFFFFFF, 5)),
                       UiShapes::Circle(static_cast<int>(kButton), Glossy(0xFFFFFF, 0xEDE6FA, 0xB9A8E8, 5))};
  // Rising ids keep perkSprites and PerkCountTxts in step with the booster ids.
  for (int i = 0; i < kButtons; ++i) {
    perks->perkSprites.push_back(PerkIconSprite(i));
    BoosterButton(buttons, i, perks);
  }
  // In id order: undo 0, extra space 1, shuffle 2, magnet 3. The entries are functions, so no
  // scene is built until one is called.
  perks->PerksAnim = {UndoShowcase, ExtraSpaceShowcase, ShuffleShowcase, MagnetShowcase};
  gp->perksParent = bar;
  gp->perksParentTransform = bar->Get<BoxTransform>();
  // The controller's node is still hidden on return, so the caller has to show it after the
  // remaining fields are set.
  parts.bar = bar;
  parts.perks = perks;
  return parts;
}

void BuildPerkUnlockPanel(Node* root, PerksController* perks) {
  Node* panel = ui::Rect("PerkUnlockPanel", root, {0.5f, 0.5f}, {0, 40}, {920, 1180});
  chrome::CardFace(panel);
  // The booster's name is set when the panel opens.
  Text* title = chrome::BuildRibbon(panel, "Ribbon", {0.5f, 1}, {0, -10}, {720, 150}, 640,
                                    chrome::Finish::Bevelled, "", 66, false).title;
  // Tall enough for the descent of Arabic and Devanagari letters.
  Text* unlocked = chrome::Localized(panel, "NewBooster", "New Booster Unlocked", 44, Color::Hex(0x6A4BD0), {0, 380}, {760, 76},
                                     FontWeight::Black);
  unlocked->SetShrinkToFit(true, 44 * 0.7f);

  // The scenes are measured for this area of 780 by 420. The tallest, the magnet's, reaches from
  // 140 + 54 = 194 down to -140 - 52 = -192, within the 210 there is either way.
  Node* stage = ui::Rect("ShowcaseArea", panel, {0.5f, 0.5f}, {0, 120}, {780, 420});
  ui::NineSliced(stage, UiShapes::RoundedRect(36, Glossy(0xFDEFD9, 0xF3DDBA, 0xE7C08E, 4)))->SetTakesTaps(false);
  // Created before the icon, so the 300-wide glow shows around the 150-wide icon.
  Node* glow = ui::Rect("Glow", panel, {0.5f, 0.5f}, {0, -170}, {300, 300});
  Decor(glow, UiShapes::Glow(Color::Hex(0xFFE9A8).WithAlpha(0.7f)));
  Node* icon = ui::Rect("ClaimPerkIcon", panel, {0.5f, 0.5f}, {0, -170}, {150, 150});
  perks->ClaimPerkIcon = Decor(icon, SpritePtr());
  Text* description = ui::Label(panel, "Description", "", 40, Color::Hex(0x4A3A78), {0, -320}, {800, 120});
  description->SetWrap(true);
  description->SetShrinkToFit(true, 22);
  Ref<PerksController> ref = perks;
  chrome::BuildPill(panel, "ClaimPerkButton", "Claim", {0.5f, 0.5f}, {0, -470}, {420, 130}, chrome::PillLook::Green,
                    [ref] {
                      if (ref) ref->OnClaim();
                    });
  // Starts hidden. The controller gets the panel and the parts that change with the booster: the
  // icon, the showcase area, the title and the description, which are built empty.
  panel->SetShown(false);
  perks->PerkUnlockPnl = panel;
  perks->PerksAnimParent = stage;
  perks->PanelTitleTxt = title;
  perks->PanelDiscription = description;
}

}  // namespace loom
