/*
 * Builds the node tree of the gameplay canvas from shapes painted in code and hands the live
 * pieces to a GamePlayUI, which the buttons call back into. BuildGamePlayScreen adds the
 * GamePlayUI first, because the builders after it store nodes, texts and sprites in its fields.
 * The layers are created from back to front, ending with the coin counter. The win panel has two
 * screens driven by a winAnimation, with clips that find their nodes by name. After the build,
 * ApplyScreenLayout places the hint and booster bar for a given layout, and SetWinPicture fills
 * the celebration's close-up with a level's picture.
 */
#include "game/scenes/GamePlayScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/GridLayout.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiShapes.h"
#include "game/shell/GenericUI.h"
#include "game/i18n/Localization.h"
#include "game/i18n/LocalizeText.h"
#include "game/level/PicturePainting.h"
#include "game/leveldata/LevelAssets.h"
#include "game/scenes/GamePlayLayout.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/IconPainter.h"
#include "game/scenes/OutOfSpacePanels.h"
#include "game/scenes/QuickWeaveScreen.h"
#include "game/quickweave/QuickWeaveRun.h"
#include "game/scenes/PanelChrome.h"
#include "game/scenes/PerkBar.h"
#include "game/ui/gameplay/PerksController.h"
#include "game/scenes/SettingPanelGameplayTemplate.h"
#include "game/shell/SortOrders.h"
#include "game/ui/fx/CloseUpFlight.h"
#include "game/ui/fx/SafeAreaPanel.h"
#include "game/ui/fx/giftRocker.h"
#include "game/ui/fx/pressAnimation.h"
#include "game/ui/fx/scaleAnimation.h"
#include "game/shell/CoinAnimation.h"
#include "game/shell/CoinWalletTemplate.h"
#include "game/ui/gameplay/GamePlayUI.h"
#include "game/ui/gameplay/HintSymbols.h"
#include "game/ui/gameplay/winAnimation.h"
#include "game/home/Sharing.h"

namespace loom {

using namespace engine;

namespace {

using chrome::Decor;
using chrome::Glossy;

// The room the gameplay's cards need, crosses and ribbons included (reference units): on a
// safe area narrower or shorter than this they shrink to fit.
constexpr Vec2 kPanelFit{1000, 1600};
// The win screens need the room under the coin counter too: their ribbon stands at the card's
// top, level with the counter on a short canvas.
constexpr Vec2 kWinFit{1000, 1880};

// The reward screen's five-pointed star with rounded tips: gold with a darker rim and a light
// upper half. Painted once: every gameplay scene shows it.
SpritePtr StarSprite() {
  // Kept in a function static, so the pixel loops below run on the first call and later calls
  // return the same sprite.
  static SpritePtr star;
  if (star) return star;
  const Color top = Color::Hex(0xFFE98A), bottom = Color::Hex(0xF5A524), rim = Color::Hex(0xB8650F);
  static constexpr int kSize = 192;
  const float c = kSize / 2.f, outer = kSize * 0.47f, inner = outer * 0.48f;
  std::vector<Vec2> pts;
  // Ten corners, 36° apart, alternate between the outer and inner radius. The walk starts at 90°,
  // so the first tip points straight up: with c = 96 and outer = 90.24 it lands at (96, 5.76).
  // Subtracting the sine turns the upward angle into a downward pixel row.
  for (int i = 0; i < 10; ++i) {
    const float a = kPi / 2 + i * kPi / 5, r = i % 2 ? inner : outer;
    pts.push_back({c + r * std::cos(a), c - r * std::sin(a)});  // in pixels, y down
  }
  const IconPainter::Shape shape = IconPainter::Polygon(std::move(pts));
  RgbaImage img(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The distance is negative inside the star and is sampled at the pixel's centre, hence the
      // half-pixel offsets.
      const float sd = shape({x + 0.5f, y + 0.5f});
      // Moving the edge out to a distance of 2 is what rounds the tips. Alpha is 1 up to 1.25, 0.5
      // at 2 and 0 from 2.75 on, so the outline fades over 1.5 pixels.
      const float alpha = std::clamp(0.5f - (sd - 2) / 1.5f, 0.f, 1.f);  // tips rounded by 2 px
      Color col = Lerp(top, bottom, static_cast<float>(y) / kSize);
      // The fill blends into the rim between 9 and 6 pixels inside the edge and is pure rim colour
      // from there outwards. The highlight below starts 14 pixels in, so it never lightens the
      // rim.
      if (sd > -9) col = Lerp(col, rim, std::clamp((sd + 9) / 3, 0.f, 1.f));
      if (y < c && sd < -14) col = Lerp(col, Color::White(), 0.25f);
      std::uint8_t* px = img.At(x, y);
      // Clamped before the cast, because converting a float outside the byte's range is undefined
      // in C++.
      px[0] = static_cast<std::uint8_t>(std::clamp(col.r, 0.f, 1.f) * 255);
      px[1] = static_cast<std::uint8_t>(std::clamp(col.g, 0.f, 1.f) * 255);
      px[2] = static_cast<std::uint8_t>(std::clamp(col.b, 0.f, 1.f) * 255);
      px[3] = static_cast<std::uint8_t>(alpha * 255);
    }
  }
  star = IconPainter::SpriteOf(std::move(img), "Star");
  return star;
}

// A bar with fully round ends, since the corner radius is half the shorter side. The angle is in
// degrees, counter-clockwise when positive.
Node* Bar(Node* parent, const std::string& name, Vec2 pos, Vec2 size, float angle) {
  Node* bar = ui::Rect(name, parent, {0.5f, 0.5f}, pos, size);
  Decor(bar, UiShapes::RoundedRect(std::min(size.x, size.y) / 2, ShapeStyle::Solid(Color::White())));
  bar->transform().SetLocalAngles({0, 0, angle});
  return bar;
}

// A round top-bar button with an icon drawn from shapes.
enum class Icon { Gear, Restart };
Node* RoundButton(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Icon icon,
                  std::function<void()> action) {
  Node* b = ui::Rect(name, parent, anchor, pos, {118, 118});
  b->Add<Image>()->SetSprite(UiShapes::Circle(118, Glossy(0xA98BF5, 0x6A4BD0, 0xFFFFFF, 6)));
  switch (icon) {
    case Icon::Gear: {
      Node* ring = ui::Rect("Ring", b, {0.5f, 0.5f}, {0, 0}, {62, 62});
      Decor(ring, UiShapes::Ring(62, 16, ShapeStyle::Solid(Color::White())));
      // Four bars through the centre make eight teeth. Each is 80 long over a ring 62 across, so
      // it sticks out 9 units at both ends.
      for (float a : {0.f, 45.f, 90.f, 135.f}) Bar(b, "Tooth", {0, 0}, {80, 16}, a);
      // Added after the bars so that it covers their crossing. It is a disc in a purple close to
      // the button's face, not a real cut-out, so its colour has to follow the face's if that
      // changes.
      Node* hole = ui::Rect("Hole", b, {0.5f, 0.5f}, {0, 0}, {30, 30});
      Decor(hole, UiShapes::Circle(30, ShapeStyle::Solid(Color::Hex(0x7B5CE0))));
      break;
    }
    case Icon::Restart: {
      Node* ring = ui::Rect("Ring", b, {0.5f, 0.5f}, {0, -2}, {60, 60});
      Decor(ring, UiShapes::Ring(60, 13, ShapeStyle::Solid(Color::White())));
      // A notch in the ring and an arrow head at it.
      Node* gap = ui::Rect("Gap", b, {0.5f, 0.5f}, {14, 20}, {22, 22});
      // The notch is likewise a disc painted over the ring in a colour near the button's face. It
      // must come after the ring and before the arrow head, which overlaps it.
      Decor(gap, UiShapes::Circle(22, ShapeStyle::Solid(Color::Hex(0x8466E0))));
      Node* head = ui::Rect("Arrow", b, {0.5f, 0.5f}, {10, 30}, {24, 24});
      Decor(head, UiShapes::RoundedRect(3, ShapeStyle::Solid(Color::White())));
      head->transform().SetLocalAngles({0, 0, 45});
      break;
    }
  }
  chrome::OnTap(b, std::move(action));
  return b;
}

// The looks of a stage marker: passed, current and still to come, with the small inner dots for
// passed and pending stages.
struct StageSprites {
  SpritePtr passed, inner, current, pending, pendingInner;
};

StageSprites MakeStageSprites() {
  StageSprites s;
  s.passed = UiShapes::Circle(56, Glossy(0x8EE65A, 0x2FAE3C, 0xFFFFFF, 5));
  s.current = UiShapes::Circle(56, Glossy(0xFFE07A, 0xF5A524, 0xFFFFFF, 5));
  s.pending = UiShapes::Circle(56, Glossy(0x8E84B0, 0x5E5482, 0xD9D2F2, 4));
  s.inner = UiShapes::Circle(22, ShapeStyle::Solid(Color::White()));
  s.pendingInner = UiShapes::Circle(22, ShapeStyle::Solid(Color::White().WithAlpha(0.25f)));
  return s;
}

// Builds the bar across the top of the safe area and stores its title, stage bar and sprites in
// gp. The returned node fills the safe area and holds the bar, so hiding it hides the whole bar.
Node* BuildTopBar(Node* safe, GamePlayUI* gp) {
  Node* things = ui::Fill("GamePlayThings", safe);
  gp->gamePlayThings = things;
  gp->gameplayThingsTransform = things->Get<BoxTransform>();
  Node* bar = ui::Rect("TopBar", things, {0.5f, 1}, {0, 0}, {0, GamePlayLayout::kTopBarHeight});
  auto* rt = bar->Get<BoxTransform>();
  // Anchored to both top corners, so the zero width offset means as wide as the parent. The pivot
  // on the top edge makes the bar hang down from there by its height.
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeOffset({0, GamePlayLayout::kTopBarHeight});
  rt->SetAnchoredPosition({0, 0});
  Node* strip = ui::Fill("Strip", bar);
  strip->Get<BoxTransform>()->Stretch(12, 12, 10, 8);
  ui::NineSliced(strip, UiShapes::RoundedRect(60, Glossy(0x5B4596, 0x3A2A6A, 0x2A1D50, 4)))
      ->SetTakesTaps(false);
  // The button handlers capture this Ref and test it before use, so a tap does nothing once the
  // GamePlayUI is gone.
  Ref<GamePlayUI> ui = gp;
  RoundButton(bar, "SettingsButton", {0, 0.5f}, {88, 0}, Icon::Gear, [ui] {
    if (ui) ui->openSettingsPanel();
  });
  // Home is in the settings panel (from its level on), so the title keeps room on tall phones.
  RoundButton(bar, "RestartButton", {0, 0.5f}, {220, 0}, Icon::Restart, [ui] {
    if (ui) ui->Reload();
  });
  // The title and the stage bar fill the room between the buttons and the coin counter.
  Node* middle = ui::Fill("TitleArea", bar);
  // The restart button is centred at 220 and is 118 wide, so it ends at 279, and the left inset of
  // 290 clears it by 11. Moving or widening the buttons means changing this inset too.
  middle->Get<BoxTransform>()->Stretch(290, 0, 350, 0);
  Text* title = ui::Label(middle, "LevelText", "", 54, Color::White(), {0, 24}, {300, 70},
                          FontWeight::Black);
  {
    // As wide as the room, so a long title (Arabic, German) shrinks instead of overlapping.
    auto* rt = title->boxTransform();
    rt->SetAnchors({0, 0.5f}, {1, 0.5f});
    rt->SetSizeOffset({-16, 70});
    rt->SetAnchoredPosition({0, 24});
  }
  title->SetShrinkToFit(true, 30);
  ui::Outlined(title, Color::Hex(0x22164A), 5);
  gp->LevelText = title;

  StageSprites sprites = MakeStageSprites();
  // The order counts: passed face, passed inner dot, current face. The pending sprites are not in
  // the list; they are set directly on the markers below.
  gp->StageProgessSprite = {sprites.passed, sprites.inner, sprites.current};
  Node* stages = ui::Rect("StageBar", middle, {0.5f, 0.5f}, {0, -36}, {300, 56});
  auto* grid = stages->Add<GridLayout>();
  // Five cells of 46 with four gaps of 14 take 286 units, which just fits the 300 wide stage bar.
  // A sixth marker would need smaller cells or a wider bar.
  grid->SetCellSize({46, 46});
  grid->SetSpacing({14, 0});
  grid->SetBlockAlignment(GridLayout::Alignment::MiddleCenter);
  grid->SetLimit(GridLayout::Limit::Rows, 1);
  // The markers are made once, up to five, and start hidden, so the bar is empty until the stages
  // in use are shown. Each marker's child 0 is its inner dot.
  for (int i = 0; i < 5; ++i) {
    Node* marker = ui::Rect("Stage" + std::to_string(i), stages, {0, 1}, {0, 0}, {46, 46});
    Decor(marker, sprites.pending);
    Node* inner = ui::Rect("Mark", marker, {0.5f, 0.5f}, {0, 0}, {18, 18});
    Decor(inner, sprites.pendingInner);
    marker->SetShown(false);
  }
  gp->StageBar = stages->Get<BoxTransform>();
  return things;
}

// Returns the panel and passes its label out through text, which must not be null because it is
// written unconditionally.
Node* BuildHint(Node* safe, Text** text) {
  Node* panel = ui::Rect("HintPanel", safe, {0.5f, 0}, {0, 0}, {940, GamePlayLayout::kHintHeight});
  // With the pivot on the bottom edge, the anchored y is the height of the panel's underside above
  // the safe area's bottom. ApplyScreenLayout relies on this when it places the hint.
  panel->Get<BoxTransform>()->SetPivot({0.5f, 0});
  Image* bg = ui::NineSliced(panel, UiShapes::RoundedRect(44, ShapeStyle::Solid(Color::White())));
  // The shape is painted white so that this tint alone gives the colour and the 80% opacity.
  bg->SetColor(Color::Hex(0x3B2A4A).WithAlpha(0.8f));
  bg->SetTakesTaps(false);
  // The text shrinks to its box, so no language spills past the background.
  Text* hint = ui::Label(panel, "tutorialTxt", "", 50, Color::White(), {0, 0},
                         {880, GamePlayLayout::kHintHeight - 30});
  hint->SetWrap(true);
  hint->SetShrinkToFit(true, 24);
  // HintSymbols works on the label, so it needs this reference as well as the copy handed to the
  // caller.
  panel->Add<HintSymbols>()->text = hint;
  panel->SetShown(false);
  *text = hint;
  return panel;
}

// ---- the win panel -----------------------------------------------------------------------

Node* Trumpet(Node* parent, const std::string& name, Vec2 pos, bool flip) {
  // The sign s mirrors the offsets of the parts, and the tilt changes sign with it, so the bell
  // end is raised on both sides. Unflipped, the bell points right; the left trumpet uses that and
  // the right one is flipped, so both bells face the centre.
  Node* t = ui::Rect(name, parent, {0.5f, 0.5f}, pos, {300, 120});
  const float s = flip ? -1.f : 1.f;
  Node* tube = ui::Rect("Tube", t, {0.5f, 0.5f}, {s * -20, 0}, {220, 34});
  Decor(tube, UiShapes::RoundedRect(17, Glossy(0xFFE58A, 0xE0A32A, 0xA8701A, 4)));
  Node* bell = ui::Rect("Bell", t, {0.5f, 0.5f}, {s * 100, 0}, {110, 110});
  Decor(bell, UiShapes::Circle(110, Glossy(0xFFE58A, 0xE0A32A, 0xA8701A, 5)));
  Node* mouth = ui::Rect("Mouth", t, {0.5f, 0.5f}, {s * 112, 0}, {60, 60});
  Decor(mouth, UiShapes::Circle(60, ShapeStyle::Solid(Color::Hex(0x9C5F10))));
  Node* flag = ui::Rect("Banner", t, {0.5f, 0.5f}, {s * -40, -52}, {120, 70});
  Decor(flag, UiShapes::RoundedRect(12, Glossy(0xFF8A7A, 0xE04848, 0x9C2430, 4)));
  t->transform().SetLocalAngles({0, 0, flip ? -18.f : 18.f});
  return t;
}

// The win screens' ribbon: its face stretched whole rather than sliced, so it bulges like a flag.
Node* Ribbon(Node* parent, const std::string& name, const std::string& key, Vec2 pos, float width) {
  chrome::Ribbon r = chrome::BuildRibbon(parent, name, {0.5f, 0.5f}, pos, {width, 150}, width - 80,
                                         chrome::Finish::Bevelled, key, 68);
  r.face->SetMode(Image::Mode::Plain);
  return r.node;
}

// The celebration: the finished picture close up in its frame, the flag above it, the big
// word below it with the trumpets under it, all on a group that fades out. The picture flies in
// from where the frame showed it; its size follows the level's picture (SetWinPicture).
constexpr Vec2 kCloseUpAt{0, 95};
constexpr float kCloseUpBox = 680;  // the picture's longer side, reference units
constexpr float kCloseUpFramePad = 18;

// Fills the first win screen and hands its moving parts to win. Siblings overlap in creation
// order, so the order of glow, trumpets, flag, close-up and word matters. In the returned
// close-up, child 0 is the frame and child 1 the picture, an order SetWinPicture depends on.
Node* BuildCelebration(Node* panel, winAnimation* win) {
  Node* screen1 = ui::Fill("Screen1", panel);
  auto* group = screen1->Add<UiGroup>();
  Node* glow = ui::Rect("Glow", screen1, {0.5f, 0.5f}, kCloseUpAt, {1200, 1200});
  Decor(glow, UiShapes::Glow(Color::Hex(0xFFE9A8).WithAlpha(0.55f)));
  Node* trumpets = ui::Rect("Trumpets", screen1, {0.5f, 0.5f}, {0, -615}, {1080, 300});
  Trumpet(trumpets, "TrumpetLeft", {-330, 0}, false);
  Trumpet(trumpets, "TrumpetRight", {330, 0}, true);
  // The trumpets' anchored x moves to ±500 as they leave; start them nearer the centre.
  for (int i = 0; i < 2; ++i) {
    auto* rt = trumpets->child(i)->transformAs<BoxTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetAnchoredPosition({i == 0 ? -330.f : 330.f, 0});
  }
  Node* flag = Ribbon(screen1, "TopFlag", "Level Complete!", {0, 585}, 760);
  // The close-up, over the flag it flies past and under the word that lands on it: the picture,
  // and its frame just outside it (the frame keeps its width while the picture grows).
  Node* closeUp = ui::Rect("PictureCloseUp", screen1, {0.5f, 0.5f}, kCloseUpAt, {kCloseUpBox, kCloseUpBox});
  Node* frame = ui::Fill("Frame", closeUp);
  // Negative insets push the frame 18 units beyond the close-up on each side. As it stretches with
  // its parent, the border keeps that width at whatever size the picture has.
  frame->Get<BoxTransform>()->Stretch(-kCloseUpFramePad, -kCloseUpFramePad, -kCloseUpFramePad, -kCloseUpFramePad);
  ui::NineSliced(frame, UiShapes::RoundedRect(24, Glossy(0xC8925A, 0x9A6434, 0x6E4322, 5)))->SetTakesTaps(false);
  Node* picture = ui::Fill("Picture", closeUp);
  // No sprite yet: SetWinPicture supplies it, and sets the close-up's size to match, once the
  // level is known.
  picture->Add<Image>()->SetTakesTaps(false);
  closeUp->Add<CloseUpFlight>();
  Node* word = ui::Rect("AwesomeText", screen1, {0.5f, 0.5f}, {0, -400}, {900, 250});
  Text* awesome = chrome::Localized(word, "Word", "Awesome!", 150, Color::Hex(0xFFE27A), {0, 0},
                                    {900, 250}, FontWeight::Black);
  // Long translations shrink instead of breaking inside a word, down to a size of 105 (150 × 0.7).
  awesome->SetKeepWords(true);
  awesome->SetShrinkToFit(true, 150 * 0.7f);
  ui::Outlined(awesome, Color::Hex(0x8C3A0E), 12);
  win->trumpet = trumpets->Get<BoxTransform>();
  win->topFlag = flag->Get<BoxTransform>();
  win->awesomeText = word->Get<BoxTransform>();
  win->awesomeAlpha = group;
  win->screen1 = screen1;
  return closeUp;
}

// What the win animation needs from the reward screen; the other live parts go straight into
// GamePlayUI's fields.
struct RewardParts {
  Node* screen2;
  Node* stars;
  scaleAnimation* starPulse;
};

// Builds the card with stars, spin progress, rewards, multiplier and buttons. The names Screen2,
// Card, Rewards, DoubleRewardButton and ClaimButton are also the paths in BuildRewardAnimation's
// tracks, so a rename has to be made in both places.
RewardParts BuildRewardScreen(Node* panel, GamePlayUI* gp) {
  Node* screen2 = ui::Fill("Screen2", panel);
  Node* card = ui::Rect("Card", screen2, {0.5f, 0.5f}, {0, 40}, {940, 1320});
  chrome::CardFace(card);
  Ribbon(card, "Ribbon", "Level Complete!", {0, 650}, 780);

  Node* stars = ui::Rect("Stars", card, {0.5f, 0.5f}, {0, 430}, {700, 240});
  SpritePtr star = StarSprite();
  const Vec2 at[] = {{-220, -20}, {0, 30}, {220, -20}};
  const float size[] = {170, 220, 170};
  // The middle star is larger and stands 50 units higher, and the outer two lean outwards by 12°.
  for (int i = 0; i < 3; ++i) {
    Node* s = ui::Rect("Star" + std::to_string(i), stars, {0.5f, 0.5f}, at[i], {size[i], size[i]});
    Decor(s, star);
    s->transform().SetLocalAngles({0, 0, i == 0 ? 12.f : i == 2 ? -12.f : 0.f});
  }
  auto* pulse = stars->Add<scaleAnimation>();
  pulse->unitScale = 1.04f;
  // Off from the start, so the stars do not pulse until the win animation, which receives it as
  // starScaling, turns it on.
  pulse->SetEnabled(false);

  // Spin-wheel progress: the bar's child 0 the fill, child 1 the count.
  chrome::Localized(card, "SpinLabel", "Spin Wheel", 40, Color::Hex(0x6A4BD0), {0, 275}, {600, 56});
  chrome::ProgressBar bar =
      chrome::BuildProgressBar(card, "SpinProgressBar", {0.5f, 0.5f}, {0, 215}, {600, 60},
                               Glossy(0x4A3A78, 0x2C2150, 0xA48CEB, 4),
                               Glossy(0xFF9DB0, 0xE0456A, 0xFFD0DA, 0), 7, "Count", "0 / 5", 36);
  bar.fill->SetFillAmount(0);
  Node* spin = bar.node;
  gp->spinProgressBar = spin->Get<BoxTransform>();

  // Rewards: the coin box, and on perk levels the perk box beside it.
  Node* rewards = ui::Rect("Rewards", card, {0.5f, 0.5f}, {0, 40}, {800, 220});
  // Centred, as suits a win without a perk. The coin box spans -140 to 140 and the perk box 20 to
  // 300, so showing both calls for moving the coin box aside.
  Node* coinBox = ui::Rect("WinPanelCoin", rewards, {0.5f, 0.5f}, {0, 0}, {280, 200});
  ui::NineSliced(coinBox, UiShapes::RoundedRect(40, Glossy(0xFFFFFF, 0xF3E4CC, 0xE7A56A, 5)))
      ->SetTakesTaps(false);
  Node* coinIcon = ui::Rect("Coin", coinBox, {0.5f, 0.5f}, {-60, 0}, {120, 120});
  Decor(coinIcon, CoinSprite());
  Text* coins = ui::Label(coinBox, "CoinAmount", "10", 72, Color::Hex(0xB8650F), {60, 0},
                          {140, 100}, FontWeight::Black);
  coins->SetShrinkToFit(true, 30);
  gp->WinPanelCoin = coinBox->Get<BoxTransform>();
  gp->coinAmountTxt = coins;
  Node* perk = ui::Rect("PerkContainer", rewards, {0.5f, 0.5f}, {160, 0}, {280, 200});
  ui::NineSliced(perk, UiShapes::RoundedRect(40, Glossy(0xFFFFFF, 0xE9E3FF, 0xA48CEB, 5)))
      ->SetTakesTaps(false);
  Node* perkPic = ui::Rect("PerkImage", perk, {0.5f, 0.5f}, {-50, 6}, {140, 140});
  // Starts without a sprite; the list below holds the icons to choose from, with perk n's icon at
  // index n.
  gp->perkImage = Decor(perkPic, SpritePtr());
  gp->perkRewards = {PerkIconSprite(0), PerkIconSprite(1), PerkIconSprite(2)};
  Text* plus = ui::Label(perk, "PerkAmount", "+1", 64, Color::Hex(0x5A46A8), {70, 0}, {120, 100},
                         FontWeight::Black);
  (void)plus;
  // The perk names on their icons, so the box says what it gives.
  Text* perkName = ui::Label(perk, "PerkName", "", 26, Color::Hex(0x5A46A8), {0, -80}, {260, 36});
  perkName->SetShrinkToFit(true, 16);
  perk->SetShown(false);
  gp->PerkContainer = perk;

  // The multiplier scale: bands 2 3 4 5 4 3 2 over an arc, the needle swinging over them.
  Node* scale = ui::Rect("Multiplier", card, {0.5f, 0.5f}, {0, -200}, {760, 200});
  const uint32_t bandColors[] = {0x7FB2FF, 0x8EE65A, 0xFFC65A, 0xFF7A8A, 0xFFC65A, 0x8EE65A, 0x7FB2FF};
  const int bandValues[] = {2, 3, 4, 5, 4, 3, 2};
  // Band edges in degrees from upright (the multiplier's own boundaries).
  const float edges[] = {-18, -14.2f, -8.4f, -2.8f, 2.8f, 8.4f, 14.2f, 18};
  // The needle's foot lies far below the scale, so its ±18° swing spans the whole scale.
  const float radius = 1150;
  // The centre of the arc, 1140 below the scale's middle, so the top of the arc passes 10 above
  // it. At 18° a point on the arc is 1150 × sin 18° ≈ 355 to the side, inside the scale's half
  // width of 380.
  const Vec2 pivot{0, -radius + 10};
  // Each band sits at its middle angle on the arc and is as wide as the chord under its span.
  // Positive angles turn counter-clockwise, hence the minus on the sine. Band 0 spans -18° to
  // -14.2°: its middle is -16.1°, so it lies about 319 to the right, and its chord is about 76.
  // Band 3 is centred at (0, 10) with a chord of about 112.
  for (int i = 0; i < 7; ++i) {
    float mid = (edges[i] + edges[i + 1]) / 2;
    float span = edges[i + 1] - edges[i];
    float rad = mid * 3.14159265f / 180;
    Vec2 p{pivot.x - radius * std::sin(rad), pivot.y + radius * std::cos(rad)};
    float w = 2 * radius * std::sin(span * 3.14159265f / 360) + 2;
    // The 2 added to the chord and the 6 taken off here leave a gap of about 4 units between
    // neighbours.
    Node* band = ui::Rect("Band" + std::to_string(i), scale, {0.5f, 0.5f}, p, {w - 6, 110});
    Decor(band, UiShapes::RoundedRect(10, Glossy(bandColors[i], bandColors[i], 0xFFFFFF, 3)));
    band->transform().SetLocalAngles({0, 0, mid});
  }
  Node* needle = ui::Rect("MultiplierNeedle", scale, {0.5f, 0.5f}, pivot, {28, radius + 100});
  auto* nrt = needle->Get<BoxTransform>();
  // Pivot at the foot, so turning the node about its z axis sweeps the tip along the arc of bands.
  nrt->SetPivot({0.5f, 0});
  // Just the top of the long needle is drawn. The shaft runs from 1060 to 1250 above the foot,
  // which is -80 to 110 on the scale and crosses the full height of the bands.
  Node* shaft = ui::Rect("Shaft", needle, {0.5f, 0}, {0, radius - 90}, {20, 190});
  shaft->Get<BoxTransform>()->SetPivot({0.5f, 0});
  Decor(shaft, UiShapes::RoundedRect(10, Glossy(0x4A3A78, 0x2C2150, 0xFFFFFF, 3)));
  Node* tip = ui::Rect("Tip", needle, {0.5f, 0}, {0, radius + 95}, {36, 36});
  Decor(tip, UiShapes::Circle(30, Glossy(0xFF8A7A, 0xE04848, 0xFFFFFF, 3)));
  // The values over the needle, so the one it points at stays readable.
  Node* values = ui::Fill("Values", scale);
  // A second pass over the bands, since labels placed inside them would be drawn under the needle.
  // Position, size and tilt are copied from each band. The lookup result is used unchecked, so the
  // names must match those given above.
  for (int i = 0; i < 7; ++i) {
    const Transform& band = scale->transform().FindChild("Band" + std::to_string(i))->node()->transform();
    auto* bandRect = band.node()->Get<BoxTransform>();
    Node* holder = ui::Rect("Value" + std::to_string(i), values, {0.5f, 0.5f}, bandRect->anchoredPosition(),
                            bandRect->sizeOffset());
    holder->transform().SetLocalAngles(band.localAngles());
    Text* v = ui::Label(holder, "Value", std::to_string(bandValues[i]) + "x", 44, Color::White(), {0, 0},
                        {bandRect->sizeOffset().x - 10, 70}, FontWeight::Black);
    ui::Outlined(v, Color::Hex(0x2C1A66), 4);
    v->SetShrinkToFit(true, 44 * 0.7f);
  }
  gp->multiplierNeedle = nrt;

  // Buttons: the advert's multiplied reward, and the base claim.
  Ref<GamePlayUI> ui = gp;
  Node* dbl = chrome::BuildPill(card, "DoubleRewardButton", "Get {0}x", {0.5f, 0.5f}, {0, -400},
                                {560, 150}, chrome::PillLook::Green, [ui] {
                                  if (ui) ui->watchAdToGetDoubleReward();
                                });
  // Child 0 of the pill is its label. The text is kept here because its wording changes with the
  // multiplier.
  Text* dblText = dbl->child(0)->Get<Text>();
  // The label is formatted by the needle; it must not re-translate the raw key.
  if (auto* loc = dbl->child(0)->Get<LocalizeText>()) engine::Destroy(loc);
  dblText->SetText("Get 2x");
  gp->doubleRewardBtnTxt = dblText;
  gp->doubleRewardBtn = chrome::ButtonOf(dbl);
  chrome::BuildAdMark(dbl, {0, 0.5f}, {70, 4});
  // The advert mark is centred at 70 and is 64 wide, so it ends at 102; with a gap of 14 the label
  // starts at 116.
  chrome::LabelBeside(dbl, 70 + 32 + 14, 30);  // clear of the advert mark (64 wide at 70)
  dbl->Add<pressAnimation>()->btnImg = dbl->Get<BoxTransform>();
  Node* claim = chrome::BuildPill(card, "ClaimButton", "Claim", {0.5f, 0.5f}, {0, -565},
                                  {380, 120}, chrome::PillLook::Orange, [ui] {
                                    if (ui) ui->ClaimCoin();
                                  });
  gp->claimBtn = chrome::ButtonOf(claim);
  // Share: the finished picture, drawn from the level's data; the win screen stays as it is.
  auto* sharing = card->Add<Sharing>();
  // As with the GamePlayUI, the tap handler holds a Ref and checks it before sharing.
  Ref<Sharing> share = sharing;
  chrome::BuildIconButton(card, "ShareButton", GameIcons::Get(GameIcons::Icon::Share), {0.5f, 0.5f},
                          {-300, -565}, 120, 0x8FD0FF, 0x3A86E0, [share] {
                            if (share) share->ShareScreenshotWithText();
                          });
  return {screen2, stars, pulse};
}

// The reward screen's animation: the card pops in, then the events land the stars, fill the
// spin bar, start the needle and show the buttons ("showRewards").
void BuildRewardAnimation(Node* panel, winAnimation* win) {
  // The track paths are relative to this node, the win panel's Content. The clips pass control on
  // through named events, so those names must match the ones the listener expects.
  auto* animator = panel->Add<Animator>();
  AnimationClip reveal("reveal", 1.0f);
  reveal.Track("Screen2/Card", AnimProperty::Scale).Key(0, Vec3{0.6f, 0.6f, 1}).Eased(0.35f, Vec3::One(), Ease::OutBack);
  // Both buttons are held at zero scale through the whole reveal; the showRewards clip is what
  // brings them in.
  reveal.Track("Screen2/Card/DoubleRewardButton", AnimProperty::Scale).Key(0, Vec3::Zero());
  reveal.Track("Screen2/Card/ClaimButton", AnimProperty::Scale).Key(0, Vec3::Zero());
  // The second key at 0.45 s holds the rewards at zero until then; without it they would start
  // growing at once. They pop in between 0.45 s and 0.75 s.
  reveal.Track("Screen2/Card/Rewards", AnimProperty::Scale).Key(0, Vec3::Zero()).Key(0.45f, Vec3::Zero())
      .Eased(0.75f, Vec3::One(), Ease::OutBack);
  // The order matters: the stars are put away just after the start, before they are animated in at
  // 0.3 s. The last event, showWinRewards, fires shortly before the clip's end and is a different
  // name from the state showRewards.
  reveal.Event(0.02f, "disableStars");
  reveal.Event(0.3f, "animateStars");
  reveal.Event(0.4f, "fillSpinProgressBar");
  reveal.Event(0.7f, "animateMultiplierNeedle");
  reveal.Event(0.95f, "showWinRewards");
  animator->AddState("reveal", std::move(reveal));
  AnimationClip show("showRewards", 0.6f);
  // Pins the rewards at full size, where the reveal left them, while the buttons grow.
  show.Track("Screen2/Card/Rewards", AnimProperty::Scale).Key(0, Vec3::One());
  show.Track("Screen2/Card/DoubleRewardButton", AnimProperty::Scale).Key(0, Vec3::Zero())
      .Eased(0.4f, Vec3::One(), Ease::OutBack);
  // The claim button waits 0.2 s and finishes 0.2 s after the multiplied reward's button, so the
  // advert offer is seen first.
  show.Track("Screen2/Card/ClaimButton", AnimProperty::Scale).Key(0, Vec3::Zero()).Key(0.2f, Vec3::Zero())
      .Eased(0.6f, Vec3::One(), Ease::OutBack);
  animator->AddState("showRewards", std::move(show));
  // Disabled so that nothing plays while the panel is being built; the win animation holds the
  // animator and starts it when its turn comes.
  animator->SetEnabled(false);
  win->animator = animator;
}

// The backdrop fills the whole canvas while the content keeps to the safe area. The winAnimation
// sits on the content node with the Animator, and both screens are its children, which is what
// makes the clips' paths resolve. The celebration's close-up goes back through closeUp, which must
// not be null.
Node* BuildWinPanel(Node* root, Node* safe, GamePlayUI* gp, Node** closeUp) {
  Node* panel = ui::Fill("WinPanel", root);
  Node* bg = ui::Fill("Backdrop", panel);
  bg->Add<Image>();
  bg->Add<GradientEffect>()->SetColors(Color::Hex(0x4B2E8C), Color::Hex(0x1E1240));
  // Content inside the safe area, scaled down where the safe area is narrower than the card.
  Node* content = ui::Fill("Content", panel);
  (void)safe;
  content->Add<SafeAreaPanel>()->Fit(kWinFit);
  auto* win = content->Add<winAnimation>();
  win->gameplayUI = gp;
  *closeUp = BuildCelebration(content, win);
  RewardParts reward = BuildRewardScreen(content, gp);
  win->screen2 = reward.screen2;
  win->starsParent = reward.stars;
  win->starScaling = reward.starPulse;
  BuildRewardAnimation(content, win);
  // Hidden last, once both screens are built and wired.
  panel->SetShown(false);
  gp->_WinPanel = panel;
  return panel;
}

// ---- the ad break ------------------------------------------------------------------------

Node* GiftBox(Node* parent, const std::string& name, Vec2 pos) {
  // A gift drawn from shapes. The band is added after the box and the lid so that it runs over
  // both, and the sign of each bow's angle also picks its side.
  Node* gift = ui::Rect(name, parent, {0.5f, 0.5f}, pos, {150, 150});
  Node* box = ui::Rect("Box", gift, {0.5f, 0.5f}, {0, -12}, {130, 110});
  Decor(box, UiShapes::RoundedRect(16, Glossy(0xFF8FA3, 0xE0456A, 0x9C2430, 5)));
  Node* lid = ui::Rect("Lid", gift, {0.5f, 0.5f}, {0, 46}, {150, 40});
  Decor(lid, UiShapes::RoundedRect(12, Glossy(0xFFA6B6, 0xE8607E, 0x9C2430, 5)));
  Node* band = ui::Rect("Ribbon", gift, {0.5f, 0.5f}, {0, 0}, {28, 150});
  Decor(band, UiShapes::RoundedRect(6, Glossy(0xFFE58A, 0xE0A32A, 0xA8701A, 3)));
  for (float a : {35.f, -35.f}) {
    Node* bow = ui::Rect("Bow", gift, {0.5f, 0.5f}, {a > 0 ? -22.f : 22.f, 78}, {56, 34});
    Decor(bow, UiShapes::RoundedRect(17, Glossy(0xFFE58A, 0xE0A32A, 0xA8701A, 3)));
    bow->transform().SetLocalAngles({0, 0, a});
  }
  return gift;
}

// The whole ad break hangs under the dim image, so showing or hiding that one node controls all of
// it. The dim starts fully transparent, which leaves room to fade it in.
void BuildAdBreak(Node* root, GamePlayUI* gp) {
  Node* dim = ui::Fill("AdPanelImage", root);
  Image* dimImg = dim->Add<Image>();
  dimImg->SetColor({0, 0, 0, 0});
  dim->SetShown(false);
  gp->AdPanelImage = dimImg;
  Node* safe = ui::Fill("AdBreakArea", dim);
  safe->Add<SafeAreaPanel>()->Fit(kPanelFit);
  Text* gift = chrome::Localized(safe, "GiftText", "A small gift for you", 64, Color::White(),
                                 {0, 420}, {900, 100}, FontWeight::Black);
  gift->SetShrinkToFit(true, 28);
  ui::Outlined(gift, Color::Hex(0x2C1A66), 6);
  // An empty rectangle without a graphic: it only marks a place, 300 below the top edge, for the
  // gift icon to refer to.
  Node* ref = ui::Rect("RefGiftIcon", safe, {0.5f, 1}, {0, -300}, {150, 150});
  gp->refGiftIcon = ref->Get<BoxTransform>();
  Node* giftIcon = GiftBox(safe, "GiftIcon", {0, 0});
  giftIcon->Add<giftRocker>();
  gp->giftIcon = giftIcon->Get<BoxTransform>();
  Node* coin = ui::Rect("CoinIcon", safe, {0.5f, 0.5f}, {0, 40}, {260, 260});
  Decor(coin, CoinSprite());
  gp->coinIcon = coin->Get<BoxTransform>();
  Text* amount = ui::Label(safe, "GiftAmount", "+ 5", 110, Color::Hex(0xFFE27A), {0, -170},
                           {500, 140}, FontWeight::Black);
  ui::Outlined(amount, Color::Hex(0x8C3A0E), 8);
  gp->coinAmount = amount;
  Node* announce = ui::Rect("AdBreakPanel", safe, {0.5f, 0.5f}, {0, -420}, {820, 300});
  ui::NineSliced(announce, UiShapes::RoundedRect(50, Glossy(0xFFF8EC, 0xFFE6C7, 0xE7A56A, 8)))
      ->SetTakesTaps(false);
  Text* title = chrome::Localized(announce, "Title", "Ad Break", 72, Color::Hex(0x6A4BD0), {0, 60},
                                  {760, 100}, FontWeight::Black);
  title->SetShrinkToFit(true, 30);
  Text* soon = chrome::Localized(announce, "Soon", "An ad will start shortly", 44,
                                 Color::Hex(0x5A46A8), {0, -50}, {760, 80});
  soon->SetShrinkToFit(true, 22);
  // Hidden on its own as well, so the dim and the gift can be shown without the announcement.
  announce->SetShown(false);
  gp->AdBreakPanel = announce->Get<BoxTransform>();
}

}  // namespace

// Creates the canvas and its layers from back to front: the bars and hint, the dim, the cards, the
// fail panel, the win panel, the ad break, the settings and the coin counter. Moving a call
// changes what covers what, and some steps need results from earlier ones. The returned pointers
// refer to nodes that belong to the tree under root.
GamePlayScreenParts BuildGamePlayScreen() {
  GamePlayScreenParts parts;
  Node* root = Node::CreateWith<BoxTransform>("GamePlayCanvas");
  root->Add<Canvas>()->SetDrawOrder(SortOrders::kScene);
  auto* gp = root->Add<GamePlayUI>();
  parts.root = root;
  parts.ui = gp;

  Node* safe = ui::Fill("SafeArea", root);
  // No Fit call here, unlike the panels' areas: the bars follow the safe area and are not given a
  // size to shrink to.
  safe->Add<SafeAreaPanel>();
  BuildTopBar(safe, gp);
  PerkBarParts perks = BuildPerkBar(safe, root, gp);
  parts.boosterBar = perks.bar->Get<BoxTransform>();
  parts.hintPanel = BuildHint(safe, &parts.hint)->Get<BoxTransform>();

  Node* dim = ui::Fill("PanelBG", root);
  Image* dimImg = dim->Add<Image>();
  // Transparent and hidden at first. It is created before the cards, so it lies behind them and in
  // front of the bars.
  dimImg->SetColor({0, 0, 0, 0});
  dim->SetShown(false);
  gp->PanelBG = dimImg;

  // The cards centre on the safe area and shrink to fit it; their dim still covers the screen.
  Node* cards = ui::Fill("PanelArea", root);
  cards->Add<SafeAreaPanel>()->Fit(kPanelFit);
  // Takes the perks controller made by BuildPerkBar, so it has to come after that call.
  BuildPerkUnlockPanel(cards, perks.perks);
  BuildOutOfSpacePanel(cards, gp);
  BuildFailPanel(root, gp);
  // The fail panel is built on the root rather than in the shared card area, so its own safe area
  // is given the same fit here. It is found by name; if the name or the component is missing, the
  // panel simply stays unscaled.
  if (gp->failPanel)
    if (Transform* area = gp->failPanel->transform().FindChild("FailArea"))
      if (auto* fit = area->node()->Get<SafeAreaPanel>()) fit->Fit(kPanelFit);
  BuildWinPanel(root, safe, gp, &parts.closeUp);
  BuildAdBreak(root, gp);
  gp->settingsPanel = BuildSettingPanelGameplay(root);
  // The quick weave parts are added only during a run. The title's parent is the TitleArea node,
  // so they share the space between the buttons and the coin counter.
  if (QuickWeaveRun::Active() && gp->LevelText) BuildQuickWeave(root, gp->LevelText->node()->parent(), cards, gp);

  // The coin counter stays over the win panel, so the reward is seen to arrive.
  perks.perks->node()->SetShown(true);
  Node* coinArea = ui::Fill("CoinArea", root);
  coinArea->Add<SafeAreaPanel>();
  // Anchored to the top right corner and half a bar height down, which puts the counter level with
  // the middle of the top bar although it lives in a separate layer.
  CoinLabelParts coins = BuildCoinLabel(coinArea, {1, 1}, {-180, -GamePlayLayout::kTopBarHeight / 2});
  gp->coinLabel = coins.text;
  Ref<BoxTransform> icon = coins.icon;
  Ref<Node> canvasRoot = root;
  Ref<GamePlayUI> ui = gp;
  // Sends coins from the win panel's coin box to the counter's icon. The function is stored in
  // GamePlayUI and runs later, so it captures Refs and gives up if one of them is gone or the
  // amount is zero or negative.
  gp->flyCoins = [icon, canvasRoot, ui](int amount) {
    if (!icon || !canvasRoot || !ui || !ui->WinPanelCoin || amount <= 0) return;
    auto* canvas = canvasRoot->Get<Canvas>();
    const float k = canvas ? canvas->unitScale() : 1;
    Vec3 from = ui->WinPanelCoin->position();
    Vec2 centre = canvasRoot->Get<BoxTransform>()->rect().center();
    Vec3 rootPos = canvasRoot->transform().position();
    // Turns the box's world position into canvas units measured from the canvas centre. With k =
    // 2, the root at 0, a centre of (500, 900) and the box at (1200, 2000), the result is (100,
    // 100).
    Vec2 anchored{(from.x - rootPos.x - centre.x * k) / k, (from.y - rootPos.y - centre.y * k) / k};
    // The flight is capped at 10: an amount of 4 passes 4, an amount of 50 passes 10. The cap
    // affects the animation, not the reward.
    CoinAnimation* flight = BuildCoinFlight(canvasRoot.get(), icon.get(), anchored, std::min(amount, 10));
    flight->animateCoins();
  };
  return parts;
}

// Converts the layout's screen positions into canvas units inside the safe area. The safe area's
// bottom is subtracted first because the bars are its children: y = 400 with a bottom of 100 and a
// scale of 2 gives 150. A scale of zero or less counts as 1, which avoids dividing by it.
void ApplyScreenLayout(const GamePlayScreenParts& parts, const GamePlayLayout& layout) {
  const float k = layout.canvasScale > 0 ? layout.canvasScale : 1;
  const float safeBottom = layout.safeArea().y;
  if (parts.boosterBar) parts.boosterBar->SetAnchoredPosition({0, (layout.boosterBar.y - safeBottom) / k});
  if (parts.hintPanel) {
    parts.hintPanel->SetAnchoredPosition({0, (layout.hint.y - safeBottom) / k});
    // The width is capped at the 940 the panel was built with: at a scale of 2, a layout width of
    // 1600 gives 800, while 2000 would give 1000 and is cut to 940.
    parts.hintPanel->SetSizeOffset({std::min(940.f, layout.hint.width / k), GamePlayLayout::kHintHeight});
  }
}

void SetWinPicture(const GamePlayScreenParts& parts, const LevelAssets& level, Color blank,
                   std::function<std::optional<Rect>()> from) {
  if (!parts.closeUp) return;
  const int cols = LevelAssets::kRowWidth;
  // Rounds up, so a last row that is only partly filled still counts. Empty data gives one row
  // instead of a picture of zero height.
  const int rows = std::max<int>(1, (static_cast<int>(level.texture_Data.size()) + cols - 1) / cols);
  // Square cells: the longer side fills the box. Painted large, so the cells stay crisp.
  const float cell = kCloseUpBox / static_cast<float>(std::max(cols, rows));
  // The box takes the picture's proportions, so the stretched image is not distorted. A picture of
  // 20 by 30 cells gets cells of 680 / 30 ≈ 22.7 and a size of about 453 by 680.
  const Vec2 size{cell * cols, cell * rows};
  // The flight needs the resting place and size as its end point. The size is also set on the node
  // below, so the close-up is right even without a flight.
  if (auto* flight = parts.closeUp->Get<CloseUpFlight>()) {
    flight->SetRest(kCloseUpAt, size);
    flight->from = std::move(from);
  }
  parts.closeUp->Get<BoxTransform>()->SetSize(size);
  // Child 1 is the picture, because BuildCelebration adds the frame first.
  Node* picture = parts.closeUp->child(1);
  // Painted afresh at each call, since the picture depends on the level and the blank colour, and
  // the new sprite replaces the previous one.
  auto texture = Texture::FromImage(PaintFinishedPicture(level, 16, blank), "WinPicture");
  picture->Get<Image>()->SetSprite(Sprite::Create(texture, 100, {0.5f, 0.5f}, {}, "WinPicture"));
}

}  // namespace loom
