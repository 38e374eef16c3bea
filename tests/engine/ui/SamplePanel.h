/*
 * Builds a still scene of nodes in one pass, from back to front: a child draws over its parent,
 * and a later sibling over an earlier one, so the order of creation is the drawing order. Most
 * surfaces follow one pattern: fill in a ShapeStyle, have UiShapes make a sprite from it, and put
 * that on a node made by Rect. Only the day cells are placed by a layout; the rest sits at fixed
 * offsets from an anchor. No click handlers are connected and the timer does not run, so a caller
 * adds any behaviour to the nodes afterwards.
 */
#pragma once
// A sample panel in the game's look, built from the toolkit alone: a reward panel with a
// ribbon title, outlined text, a scrolling grid of day cells, a radial timer and two buttons.
#include <string>
#include <tuple>

#include "engine/core/Node.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"

namespace sample {

using namespace engine;

using ui::Label;
using ui::Outlined;
using ui::Rect;
using ui::NineSliced;

// Makes a button of fixed size, 360 × 130, placed from the parent's centre. The edge colour is
// used twice, around the shape and around the letters, so that the two match. The caller gets the
// Button and can subscribe to its clicks.
inline Button* Pill(Node* parent, const char* name, const char* label, Vec2 pos, Color top, Color bottom,
                    Color edge) {
  Node* n = Rect(name, parent, {0.5f, 0.5f}, pos, {360, 130});
  ShapeStyle st = ShapeStyle::Gradient(top, bottom);
  st.gloss = 0.9f;
  st.bevel = 0.5f;
  st.outline = 5;
  st.outlineColor = edge;
  NineSliced(n, UiShapes::RoundedRect(56, st));
  auto* b = n->Add<Button>();
  Text* t = Label(n, "Label", label, 58, Color::White(), {0, 4}, {340, 110}, FontWeight::Black);
  Outlined(t, edge, 4);
  return b;
}

// Builds the panel under `canvas` and returns it.
inline Node* Build(Node* canvas) {
  // Backdrop: a soft gradient with two warm lights.
  Node* bg = Rect("Backdrop", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // Replaces the zero size given above: the backdrop now fills the canvas at any screen shape.
  bg->transformAs<BoxTransform>()->Stretch();
  bg->Add<Image>();
  bg->Add<GradientEffect>()->SetColors(Color::Hex(0x6A4FB6), Color::Hex(0x2C1F57));
  // The first entry spells out std::tuple because it fixes the type of the list; the bare braces
  // of the second are then converted to it. Each entry holds x, y, size and colour.
  for (auto [x, y, s, c] : {std::tuple{-300.f, 700.f, 900.f, 0xFF9E7A}, {380.f, -600.f, 1000.f, 0x57C7E8}}) {
    Node* g = Rect("Glow", bg, {0.5f, 0.5f}, {x, y}, {s, s});
    auto* img = g->Add<Image>();
    img->SetSprite(UiShapes::Glow(Color::Hex(c).WithAlpha(0.45f)));
  }

  // Panel gets no image here. It holds the shadow, card and ribbon together, so moving or scaling
  // it moves all three.
  Node* panel = Rect("Panel", canvas, {0.5f, 0.5f}, {0, -40}, {920, 1400});
  // 40 larger than the card on each side and 24 lower. It is created before the card so that the
  // card covers its middle; change the two sizes together.
  Node* shadow = Rect("Shadow", panel, {0.5f, 0.5f}, {0, -24}, {1000, 1480});
  NineSliced(shadow, UiShapes::SoftShadow(60, 40, {0.08f, 0.02f, 0.2f, 0.55f}));
  Node* card = Rect("Card", panel, {0.5f, 0.5f}, {0, 0}, {920, 1400});
  ShapeStyle cardStyle = ShapeStyle::Gradient(Color::Hex(0xFFF8EC), Color::Hex(0xF6E3CF));
  cardStyle.outline = 6;
  cardStyle.outlineColor = Color::Hex(0xE2B98F);
  cardStyle.bevel = 0.35f;
  NineSliced(card, UiShapes::RoundedRect(60, cardStyle));

  // Ribbon title over the top edge.
  Node* ribbon = Rect("Ribbon", panel, {0.5f, 1}, {0, -10}, {760, 170});
  ShapeStyle rib = ShapeStyle::Gradient(Color::Hex(0xFF7A8A), Color::Hex(0xE0436B));
  rib.gloss = 1;
  rib.bevel = 0.5f;
  rib.outline = 6;
  rib.outlineColor = Color::Hex(0x9E2150);
  NineSliced(ribbon, UiShapes::RoundedRect(70, rib));
  Text* title = Label(ribbon, "Title", "Daily Reward", 84, Color::White(), {0, 6}, {720, 150}, FontWeight::Black);
  Outlined(title, Color::Hex(0x8A1744), 6);

  Text* body = Label(card, "Body", "Come back every day to collect more coins!", 46,
                     Color::Hex(0x6B4A3A), {0, 470}, {760, 140});
  body->SetWrap(true);

  // A scrolling grid of day cells.
  Node* view = Rect("Scroll", card, {0.5f, 0.5f}, {0, 60}, {800, 640});
  ShapeStyle well = ShapeStyle::Gradient(Color::Hex(0xF1D9C0), Color::Hex(0xEBCFB2));
  well.outline = 4;
  well.outlineColor = Color::Hex(0xDDB48C);
  NineSliced(view, UiShapes::RoundedRect(36, well));
  // Cuts the cells off at the edge of the view. Without it, rows scrolled out would show over the
  // rest of the card and still take taps there.
  view->Add<ClipArea>();
  auto* scroll = view->Add<ScrollView>();
  Node* content = Rect("Content", view, {0.5f, 1}, {0, 0}, {800, 0});
  // The content hangs from the view's top edge and takes its full width, so the size offset of 0
  // means 800 wide. With the pivot at the top, extra height grows downwards and the list opens on
  // its first row.
  content->transformAs<BoxTransform>()->SetAnchors({0, 1}, {1, 1});
  content->transformAs<BoxTransform>()->SetPivot({0.5f, 1});
  content->transformAs<BoxTransform>()->SetSizeOffset({0, 0});
  content->transformAs<BoxTransform>()->SetAnchoredPosition({0, 0});
  auto* grid = content->Add<GridLayout>();
  // The widths add up to the view exactly: 3 × 232 + 2 × 24 + 2 × 28 = 800. Changing a cell, the
  // spacing or the padding means adjusting the others.
  grid->SetCellSize({232, 250});
  grid->SetSpacing({24, 24});
  grid->SetPadding({28, 28, 28, 28});
  grid->SetLimit(GridLayout::Limit::Columns, 3);
  grid->SetBlockAlignment(GridLayout::Alignment::TopCenter);
  // The height comes from the cells at the next layout rebuild and is 0 until then. Nine cells
  // make three rows: 3 × 250 + 2 × 24 + 2 × 28 = 854, which leaves 214 to scroll in a view 640
  // high.
  grid->SetFit(GridLayout::Fit::Height);
  scroll->SetContent(content->transformAs<BoxTransform>());
  ShapeStyle cellStyle = ShapeStyle::Gradient(Color::Hex(0x8FD3FF), Color::Hex(0x4C9BE8));
  cellStyle.bevel = 0.6f;
  cellStyle.gloss = 0.6f;
  cellStyle.outline = 5;
  cellStyle.outlineColor = Color::Hex(0x2E6DB8);
  ShapeStyle doneStyle = ShapeStyle::Gradient(Color::Hex(0xB6F08A), Color::Hex(0x5CC35A));
  doneStyle.bevel = 0.6f;
  doneStyle.gloss = 0.6f;
  doneStyle.outline = 5;
  doneStyle.outlineColor = Color::Hex(0x2F8A3E);
  ShapeStyle coin = ShapeStyle::Gradient(Color::Hex(0xFFE27A), Color::Hex(0xF5A623));
  coin.outline = 5;
  coin.outlineColor = Color::Hex(0xB8741A);
  coin.gloss = 1;
  for (int i = 0; i < 9; ++i) {
    // The position is only a placeholder, as the grid places the cells in the order they are
    // created.
    Node* cell = Rect("Day", content, {0.5f, 0.5f}, {0, 0}, {232, 250});
    // Days 1 to 3 appear as collected, in green; the other six are blue.
    bool done = i < 3;
    NineSliced(cell, UiShapes::RoundedRect(34, done ? doneStyle : cellStyle));
    Node* c = Rect("Coin", cell, {0.5f, 0.5f}, {0, 2}, {96, 96});
    c->Add<Image>()->SetSprite(UiShapes::Circle(96, coin));
    Text* day = Label(cell, "DayText", "Day " + std::to_string(i + 1), 40, Color::White(), {0, 84}, {220, 56},
                      FontWeight::Black);
    Outlined(day, done ? Color::Hex(0x2F8A3E) : Color::Hex(0x2E6DB8), 4, false);
    // The amount rises by 25 a day, from 25 on day 1 to 225 on day 9.
    Text* amount = Label(cell, "Amount", std::to_string(25 * (i + 1)), 44, Color::White(), {0, -82},
                         {220, 60}, FontWeight::Black);
    Outlined(amount, Color::Hex(0xB8741A), 4, false);
  }

  // A radial timer: a track ring, the filled share and the time left.
  Node* timer = Rect("Timer", card, {0.5f, 0.5f}, {-250, -420}, {200, 200});
  ShapeStyle track = ShapeStyle::Solid(Color::Hex(0xE9D3BD));
  timer->Add<Image>()->SetSprite(UiShapes::Ring(200, 26, track));
  // Same size and ring measures as the track, so the filled part covers it exactly; change both
  // together.
  Node* fill = Rect("Fill", timer, {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* fillImg = fill->Add<Image>();
  fillImg->SetSprite(UiShapes::Ring(200, 26, ShapeStyle::Gradient(Color::Hex(0xFFB347), Color::Hex(0xFF6F61))));
  fillImg->SetMode(Image::Mode::Fill);
  fillImg->SetFillShape(Image::FillShape::Around);
  fillImg->SetFillStart(Image::FillEdge::Top);
  // Shows 65% of the ring, 234 of 360 degrees, starting at the top. The share is a fixed number
  // and is not worked out from the time in the label.
  fillImg->SetFillAmount(0.65f);
  Label(timer, "Time", "05:42", 44, Color::Hex(0x6B4A3A), {0, 0}, {180, 60}, FontWeight::Black);

  Pill(card, "Claim", "Claim", {170, -420}, Color::Hex(0x9BE15D), Color::Hex(0x3DB24B), Color::Hex(0x23823A));
  // 160 below the first button; with a height of 130 that leaves a gap of 30.
  Pill(card, "Later", "Later", {170, -580}, Color::Hex(0x9FB6D9), Color::Hex(0x6E86B5), Color::Hex(0x4A5F8C));
  // The backdrop is a sibling of the panel under the canvas, so hiding or removing the returned
  // node leaves the backdrop and its glows in place.
  return panel;
}

}  // namespace sample
