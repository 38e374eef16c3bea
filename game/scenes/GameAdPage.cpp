/*
 * Draws the game's adverts, privacy question and banner from shapes generated at run time, for the
 * engine's house advert overlay. Each Build method fills a node it is handed, and where something
 * has to change or be tapped later it returns those parts, such as the ring, the status text and
 * the buttons; no tap handlers are attached here. The page itself holds no state, so what a view
 * needs later travels with the view. The helpers at the top share one pattern: a box is placed,
 * then a picture, label or button is put on it, and art ignores taps unless a button switches them
 * on. Install wraps a page in the overlay and makes that the advert presenter.
 */
#include "game/scenes/GameAdPage.h"

#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Node.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/HouseAdOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"

namespace loom {

using engine::AdKind;
using engine::Button;
using engine::Color;
using engine::FontWeight;
using engine::GradientEffect;
using engine::HouseAdScreen;
using engine::Image;
using engine::Lerp;
using engine::Node;
using engine::Outline;
using engine::BoxTransform;
using engine::Shadow;
using engine::ShapeStyle;
using engine::SpritePtr;
using engine::Text;
using engine::TextAlign;
using engine::UiShapes;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// Violet and rose are the two ends of the advert's backdrop; ink is for outlines and the cross.
const Color kViolet = Color::Hex(0x3B1E6E);
const Color kRose = Color::Hex(0xD94F7A);
const Color kInk = Color::Hex(0x2A1250);

// The anchor is a point of the parent, {0, 1} its top left and {1, 1} its top right, and pos is
// the offset from there. Y grows upward, so under a top anchor a negative y moves the box down
// into the parent.
Node* Box(Node* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  return ui::Rect(name, parent, anchor, pos, size);
}

// Taps are off by default so that decoration can't catch a tap meant for a button beneath it. Pass
// sliced for rounded shapes that are stretched to their box, which keeps the corners round.
Image* Picture(Node* n, const SpritePtr& sprite, Color color = Color::White(), bool sliced = false) {
  auto* img = n->Add<Image>();
  img->SetSprite(sprite);
  img->SetColor(color);
  if (sliced) img->SetMode(Image::Mode::NineSlice);
  img->SetTakesTaps(false);
  return img;
}

// The label is first made at the parent's middle; for another anchor it is then placed again with
// the same offset and box.
Text* Label(Node* parent, const char* name, const std::string& s, float size, Vec2 pos, Vec2 box,
            Color color = Color::White(), FontWeight weight = FontWeight::Bold, Vec2 anchor = {0.5f, 0.5f}) {
  Text* t = ui::Label(parent, name, s, size, color, pos, box, weight);
  if (!(anchor == Vec2{0.5f, 0.5f})) t->node()->transformAs<BoxTransform>()->Place(anchor, pos, box);
  return t;
}

// The shadow follows the outline's width: a width of 9 drops it 13.5 units straight down.
void Outlined(Text* t, Color color, float width, bool shadow = true) {
  auto* o = t->node()->Add<Outline>();
  o->SetColor(color);
  o->SetOffset({width, -width});
  if (shadow) {
    auto* s = t->node()->Add<Shadow>();
    s->SetColor(color.WithAlpha(0.5f));
    s->SetOffset({0, -width * 1.5f});
  }
}

// Buttons, coils, woven pixels, the badge and the ribbon share this style, so a change of gloss or
// bevel shows on them all.
ShapeStyle Glossy(Color top, Color bottom, Color edge, float outline = 5) {
  ShapeStyle s = ShapeStyle::Gradient(top, bottom);
  s.gloss = 0.9f;
  s.bevel = 0.5f;
  s.outline = outline;
  s.outlineColor = edge;
  return s;
}

// Corners and letters scale with the height: a 130 high pill gets a radius of 58.5 and letters of
// 54.6. The label's box is 40 narrower and 20 lower than the pill.
Button* Pill(Node* parent, const char* name, const char* label, Vec2 pos, Vec2 size, Color top, Color bottom,
             Color edge) {
  Node* n = Box(parent, name, {0.5f, 0.5f}, pos, size);
  auto* img = Picture(n, UiShapes::RoundedRect(size.y * 0.45f, Glossy(top, bottom, edge)), Color::White(), true);
  // Picture switched taps off, but a button needs its own image to take them.
  img->SetTakesTaps(true);
  auto* b = n->Add<Button>();
  Text* t = Label(n, "Label", label, size.y * 0.42f, {0, 3}, {size.x - 40, size.y - 20}, Color::White(),
                  FontWeight::Black);
  Outlined(t, edge, 4);
  return b;
}

// A round button with a cross made of two rounded bars.
Button* CloseButton(Node* parent, Vec2 anchor, Vec2 pos) {
  Node* n = Box(parent, "Close", anchor, pos, {112, 112});
  auto* img = Picture(n, UiShapes::Circle(112, Glossy(Color::Hex(0xFFFFFF), Color::Hex(0xE6DDF5), kInk, 5)));
  img->SetTakesTaps(true);
  // Both bars share the circle's middle and are turned 45 degrees either way. They ignore taps, so
  // the whole circle acts as one button.
  for (float angle : {45.f, -45.f}) {
    Node* bar = Box(n, "Bar", {0.5f, 0.5f}, {0, 0}, {60, 14});
    bar->transform().SetLocalAngles({0, 0, angle});
    Picture(bar, UiShapes::RoundedRect(7, ShapeStyle::Solid(kInk)), Color::White(), true);
  }
  return n->Add<Button>();
}

// The advert's art: a heart of thread pixels, half woven, among a few coils.
void WovenHeart(Node* parent) {
  // Eight rows of nine characters, the top row first, with X for a pixel. The heart's size, the
  // loop bounds and the centring below repeat 8 and 9, so a new shape must change them too.
  static const char* kRows[] = {".XX...XX.", "XXXX.XXXX", "XXXXXXXXX", "XXXXXXXXX",
                                ".XXXXXXX.", "..XXXXX..", "...XXX...", "....X...."};
  // The difference of 8 is the gap between tiles; the whole heart takes 648 by 576.
  const float pitch = 72, tile = 64;
  Node* heart = Box(parent, "Heart", {0.5f, 0.5f}, {0, 360}, {9 * pitch, 8 * pitch});
  // One near white sprite serves every woven pixel, because the image's colour tints it row by
  // row.
  SpritePtr woven = UiShapes::RoundedRect(14, Glossy(Color::White(), Color::Hex(0xE8E8E8), Color::Hex(0xB0487A), 3));
  SpritePtr open = UiShapes::RoundedRect(14, ShapeStyle::Solid(Color{1, 1, 1, 0.16f}));
  const Color top = Color::Hex(0xFF5C8A), bottom = Color::Hex(0xFFB347);
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 9; ++col) {
      if (kRows[row][col] != 'X') continue;
      // Centres the grid on the heart: column 4 lies at x 0, row 0 at 3.5 * 72 = 252 and row 7 at
      // -252.
      Vec2 p{(col - 4) * pitch, (3.5f - row) * pitch};
      Node* t = Box(heart, "Pixel", {0.5f, 0.5f}, p, {tile, tile});
      // Woven from the bottom up; the top rows are still being sewn.
      bool done = row >= 3 || (row == 2 && col < 6);
      // In row 2, columns 0 to 5 are woven and 6 to 8 still open. The tint runs down the heart:
      // row 3 is 3/7 of the way to orange and row 7 is fully orange. Dividing by 7.f keeps the
      // fraction, which whole numbers would lose.
      if (done) Picture(t, woven, Lerp(top, bottom, row / 7.f), true);
      else Picture(t, open, Color::White(), true);
    }
  struct Coil {
    Vec2 pos;
    float size;
    unsigned color;
  } coils[] = {{{-400, 600}, 150, 0x57C7E8}, {{410, 520}, 130, 0xFFD166}, {{-420, 180}, 120, 0x9B7BFF},
               {{400, 140}, 150, 0x7BD88F}};
  // Each coil's shades come from its one base colour: a quarter towards white at the top, the base
  // at the foot, and a darker tone for both the edge and the hole. A 150 wide coil gets a hole 45
  // wide.
  for (const Coil& c : coils) {
    Node* n = Box(parent, "Coil", {0.5f, 0.5f}, c.pos, {c.size, c.size});
    Color base = Color::Hex(c.color);
    Color dark = Lerp(base, Color::Black(), 0.35f);
    ShapeStyle s = Glossy(Lerp(base, Color::White(), 0.25f), base, dark, 5);
    Picture(n, UiShapes::Circle(static_cast<int>(c.size), s));
    Node* hole = Box(n, "Hole", {0.5f, 0.5f}, {0, 0}, {c.size * 0.3f, c.size * 0.3f});
    Picture(hole, UiShapes::Circle(static_cast<int>(c.size * 0.3f), ShapeStyle::Solid(dark)));
  }
}

}  // namespace

// Adds the parts from back to front: lights, heart, texts, then the controls. The seconds and the
// status start empty, and the returned view carries what is needed to fill them.
HouseAdScreen::View GameAdPage::BuildAdvert(Node* bg, AdKind kind) const {
  bg->Add<GradientEffect>()->SetColors(kViolet, kRose);
  for (auto [pos, size, color] : {std::tuple{Vec2{-260, 640}, 1100.f, 0xFF8FB1u},
                                  std::tuple{Vec2{320, -520}, 1200.f, 0x7A5CFFu}}) {
    Node* g = Box(bg, "Glow", {0.5f, 0.5f}, pos, {size, size});
    Picture(g, UiShapes::Glow(Color::Hex(color).WithAlpha(0.5f)));
  }
  WovenHeart(bg);

  Text* title = Label(bg, "Title", "Loomlight", 176, {0, -150}, {1000, 220}, Color::White(), FontWeight::Black);
  title->node()->Add<GradientEffect>()->SetColors(Color::White(), Color::Hex(0xFFE08A));
  Outlined(title, kInk, 9);
  Text* tagline = Label(bg, "Tagline", "Tap the coils. Weave the picture.", 54, {0, -290}, {960, 80});
  Outlined(tagline, kInk.WithAlpha(0.6f), 3, false);
  Node* badge = Box(bg, "Badge", {0.5f, 0.5f}, {0, -430}, {440, 104});
  Picture(badge, UiShapes::RoundedRect(46, Glossy(Color::Hex(0xFFE27A), Color::Hex(0xF5A623), Color::Hex(0xB8741A))),
          Color::White(), true);
  Outlined(Label(badge, "Text", "FREE TO PLAY", 46, {0, 3}, {400, 80}, Color::White(), FontWeight::Black),
           Color::Hex(0xB8741A), 4, false);

  Node* tag = Box(bg, "AdTag", {0, 1}, {110, -100}, {124, 64});
  Picture(tag, UiShapes::RoundedRect(28, ShapeStyle::Solid(Color{0, 0, 0, 0.35f})), Color::White(), true);
  Label(tag, "Text", "Ad", 38, {0, 1}, {110, 56}, Color::White(), FontWeight::Bold);

  HouseAdScreen::View view;
  bool rewarded = engine::IsRewarded(kind);
  // The cross sits at -100 from the right. For a rewarded advert the ring moves to -250, which
  // leaves 150 - 112 = 38 units between the two; for other kinds they share one place, so there is
  // room for only one of them at a time.
  Node* countdown = Box(bg, "Countdown", {1, 1}, {rewarded ? -250.f : -100.f, -100}, {112, 112});
  Picture(countdown, UiShapes::Ring(112, 12, ShapeStyle::Solid(Color{1, 1, 1, 0.25f})));
  Node* ring = Box(countdown, "Ring", {0.5f, 0.5f}, {0, 0}, {112, 112});
  view.ring = Picture(ring, UiShapes::Ring(112, 12, ShapeStyle::Solid(Color::White())));
  // The bright ring lies exactly over the faint one and is drawn in part, round from the top, so
  // the faint ring shows through where the fill has gone.
  view.ring->SetMode(Image::Mode::Fill);
  view.ring->SetFillShape(Image::FillShape::Around);
  view.ring->SetFillStart(Image::FillEdge::Top);
  view.seconds = Label(countdown, "Seconds", "", 44, {0, 2}, {100, 60}, Color::White(), FontWeight::Black);
  view.countdown = countdown;
  view.close = CloseButton(bg, {1, 1}, {-100, -100});
  view.status = Label(bg, "Status", "", 42, {0, 170}, {1000, 70}, Color{1, 1, 1, 0.9f}, FontWeight::Bold, {0.5f, 0});
  Outlined(view.status.get(), kInk.WithAlpha(0.5f), 2, false);
  // Captures only the kind, by value, so the function depends on neither this page nor this call's
  // variables.
  view.statusText = [kind](int secondsLeft) { return StatusText(kind, secondsLeft); };
  return view;
}

// Zero or fewer seconds count as finished. While a rewarded advert runs, the text names no number;
// another kind with 5 seconds left gives "Your game continues in 5 s".
std::string GameAdPage::StatusText(AdKind kind, int secondsLeft) {
  bool done = secondsLeft <= 0;
  if (engine::IsRewarded(kind))
    return done ? "Reward earned! Tap the cross to collect it" : "Watch to the end to earn your reward";
  return done ? "Tap the cross to continue" : "Your game continues in " + std::to_string(secondsLeft) + " s";
}

// Expects a node that already has an Image, since that is tinted without a check. The caller gets
// both buttons back and decides what they do.
GameAdPage::ConsentButtons GameAdPage::BuildConsent(Node* dim) const {
  dim->Get<Image>()->SetColor({0.05f, 0.02f, 0.12f, 0.7f});

  Node* card = Box(dim, "Card", {0.5f, 0.5f}, {0, 0}, {880, 940});
  // Made before the paper so that it lies behind it; it reaches 40 past the card on each side and
  // sits 20 lower.
  Node* shadow = Box(card, "Shadow", {0.5f, 0.5f}, {0, -20}, {960, 1020});
  Picture(shadow, UiShapes::SoftShadow(60, 40, {0.05f, 0, 0.15f, 0.5f}), Color::White(), true);
  ShapeStyle paper = ShapeStyle::Gradient(Color::Hex(0xFFF8EC), Color::Hex(0xF6E3CF));
  paper.outline = 6;
  paper.outlineColor = Color::Hex(0xE2B98F);
  paper.bevel = 0.35f;
  Node* body = Box(card, "Paper", {0.5f, 0.5f}, {0, 0}, {880, 940});
  Picture(body, UiShapes::RoundedRect(60, paper), Color::White(), true);

  // Centred 10 below the card's top edge and 160 high, the ribbon stands 70 above the card and
  // covers its upper 90.
  Node* ribbon = Box(card, "Ribbon", {0.5f, 1}, {0, -10}, {700, 160});
  Picture(ribbon, UiShapes::RoundedRect(66, Glossy(Color::Hex(0x9B7BFF), Color::Hex(0x6A4FD6), Color::Hex(0x3E2A8C), 6)),
          Color::White(), true);
  Outlined(Label(ribbon, "Title", "Your privacy", 74, {0, 5}, {660, 140}, Color::White(), FontWeight::Black),
           Color::Hex(0x3E2A8C), 6);
  Text* text = Label(card, "Text",
                     "Loomlight shows adverts to stay free. May our advertising partners use data from "
                     "this device to show adverts that suit you? You can change this in the settings.",
                     42, {0, 120}, {760, 380}, Color::Hex(0x6B4A3A), FontWeight::Bold);
  // Without wrapping, the text would run out of its 760 wide box on one line.
  text->SetWrap(true);
  ConsentButtons buttons;
  buttons.accept = Pill(card, "Accept", "Accept", {0, -200}, {480, 130}, Color::Hex(0x9BE15D), Color::Hex(0x3DB24B),
                        Color::Hex(0x23823A));
  // Accept ends at -265 and this pill starts at -350 + 58 = -292, so 27 units separate them; its
  // foot at -408 stays inside the card, which ends at -470.
  buttons.decline = Pill(card, "Decline", "No thanks", {0, -350}, {480, 116}, Color::Hex(0x9FB6D9),
                         Color::Hex(0x6E86B5), Color::Hex(0x4A5F8C));
  return buttons;
}

void GameAdPage::BuildBanner(Node* strip) const {
  strip->Add<GradientEffect>()->SetColors(Color::Hex(0x5A34A0), Color::Hex(0x2C1F57));
  Node* edge = Box(strip, "Edge", {0.5f, 1}, {0, -2}, {0, 4});
  // With its anchors on both top corners the line stretches with the strip; the size offset then
  // adds 0 to that width and sets the height to 4.
  edge->transformAs<BoxTransform>()->SetAnchors({0, 1}, {1, 1});
  edge->transformAs<BoxTransform>()->SetSizeOffset({0, 4});
  edge->Add<Image>()->SetColor({1, 1, 1, 0.25f});
  Node* icon = Box(strip, "Icon", {0, 0.5f}, {100, 0}, {104, 104});
  Picture(icon, UiShapes::RoundedRect(26, Glossy(Color::Hex(0xFF7A9A), Color::Hex(0xE0436B), Color::Hex(0x9E2150), 4)),
          Color::White(), true);
  Outlined(Label(icon, "Letter", "L", 64, {0, 3}, {90, 90}, Color::White(), FontWeight::Black), Color::Hex(0x9E2150), 3,
           false);
  Text* name = Label(strip, "Name", "Loomlight", 50, {180, 22}, {600, 64}, Color::White(), FontWeight::Black, {0, 0.5f});
  name->SetAlignment(TextAlign::Left);
  // With the pivot on the left edge, x 180 is where the text starts, not the middle of its 600
  // wide box. The icon ends at 100 + 52 = 152, so 28 units stay free.
  name->node()->transformAs<BoxTransform>()->SetPivot({0, 0.5f});
  Text* line = Label(strip, "Line", "Weave every picture, one coil at a time", 34, {180, -28}, {700, 48},
                     Color{1, 1, 1, 0.8f}, FontWeight::Regular, {0, 0.5f});
  line->SetAlignment(TextAlign::Left);
  line->node()->transformAs<BoxTransform>()->SetPivot({0, 0.5f});
  Node* tag = Box(strip, "AdTag", {1, 0.5f}, {-80, 0}, {96, 52});
  Picture(tag, UiShapes::RoundedRect(22, ShapeStyle::Solid(Color{1, 1, 1, 0.2f})), Color::White(), true);
  Label(tag, "Text", "Ad", 32, {0, 1}, {90, 48}, Color::White(), FontWeight::Bold);
}

// Ownership passes on through shared pointers, the page to the overlay and the overlay to the
// services, so nothing has to be kept here.
void GameAdPage::Install() {
  engine::Services::SetAdPresenter(std::make_shared<engine::HouseAdOverlay>(std::make_shared<GameAdPage>()));
}

}  // namespace loom
