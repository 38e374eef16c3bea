/*
 * Builds the scrolling level path of the home screen as a clipped view with a fixed column of
 * cells, each holding a badge and a number. It only prepares the parts: the sprites for each
 * state, a glow and some hidden overlays are stored in the LevelScroller that it returns. The
 * scroll view starts disabled, and the sprites must be made before the overlays, which take theirs
 * from the scroller's fields.
 */
#include "game/scenes/LevelPathTemplate.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/home/LevelScroller.h"
#include "game/scenes/GameIcons.h"
#include "game/ui/fx/RotateSelf.h"

namespace loom {

using namespace engine;

namespace {

// Fixes the column's height: 14 cells of 240 units make 3360.
constexpr int kCells = 14;
// The width also sets the view's width, and both sizes set the line sprites, so view, cells and
// segments change together.
constexpr Vec2 kCell{460, 240};
constexpr float kBadge = 170;
// The path's room: below the title, above the bottom bar.
constexpr float kTopMargin = 360, kBottomMargin = 320;

SpritePtr Badge(uint32_t top, uint32_t bottom, uint32_t rim, float outline) {
  ShapeStyle s = ShapeStyle::Gradient(Color::Hex(top), Color::Hex(bottom));
  s.outline = outline;
  s.outlineColor = Color::Hex(rim);
  s.gloss = 0.5f;
  s.bevel = 0.7f;
  return UiShapes::Circle(static_cast<int>(kBadge), s);
}

// Makes a hidden image that fills its parent and ignores taps, so it never blocks the badges or
// the drags under it.
Image* Overlay(const std::string& name, Node* parent) {
  Node* node = ui::Fill(name, parent);
  Image* image = node->Add<Image>();
  image->SetTakesTaps(false);
  node->SetShown(false);
  return image;
}

}  // namespace

LevelScroller* BuildLevelPath(Node* parent) {
  Node* view = ui::Rect("LevelPath", parent, {0.5f, 0}, {0, 0}, {kCell.x, 0});
  BoxTransform* viewRect = view->Get<BoxTransform>();
  viewRect->SetAnchors({0.5f, 0}, {0.5f, 1});
  // The anchors stretch the view over the parent's height, so the offset takes both margins away
  // and the shift below makes them uneven. In a parent 1600 high the view is 1600 - 680 = 920 tall
  // with its centre 20 below the middle, so it runs from 320 to 1240, which is 360 short of the
  // top.
  viewRect->SetSizeOffset({kCell.x, -(kTopMargin + kBottomMargin)});
  viewRect->SetAnchoredPosition({0, (kBottomMargin - kTopMargin) / 2});
  view->Add<ClipArea>();
  view->Add<Image>()->SetColor({1, 1, 1, 0});  // takes the drags between badges
  auto* scroller = view->Add<LevelScroller>();
  auto* scroll = view->Add<ScrollView>();
  scroll->SetEnabled(false);  // until the path has placed itself

  Node* content = ui::Rect("Content", view, {0.5f, 0}, {0, 0}, {0, 0});
  BoxTransform* contentRect = content->Get<BoxTransform>();
  contentRect->SetAnchors({0, 0}, {1, 0});
  // With its pivot on the bottom edge the content grows upwards. Its height starts at 0 and is
  // left to the grid's fit.
  contentRect->SetPivot({0.5f, 0});
  contentRect->SetSizeOffset({0, 0});
  contentRect->SetAnchoredPosition({0, 0});
  auto* grid = content->Add<GridLayout>();
  grid->SetCellSize(kCell);
  // The first cell lies at the bottom and later ones stack above it, so the path climbs with the
  // child index.
  grid->SetFirstCorner(GridLayout::Corner::BottomLeft);
  grid->SetLimit(GridLayout::Limit::Columns, 1);
  grid->SetBlockAlignment(GridLayout::Alignment::BottomCenter);
  grid->SetFit(GridLayout::Fit::Height);
  scroll->SetContent(contentRect);
  scroller->scrollView = scroll;

  scroller->played = Badge(0xB8A6FF, 0x7A5CE0, 0xFFFFFF, 9);
  scroller->curr = Badge(0xFFE07A, 0xF5A524, 0xFFFFFF, 12);
  scroller->locked = Badge(0xD6CFEA, 0xA99CCF, 0xEFEAFA, 8);
  scroller->hard = Badge(0xFF8A7A, 0xE04848, 0xFFFFFF, 9);
  scroller->lineOn = GameIcons::PathLine(true, static_cast<int>(kCell.x), static_cast<int>(kCell.y));
  scroller->lineOff = GameIcons::PathLine(false, static_cast<int>(kCell.x), static_cast<int>(kCell.y));

  for (int c = 0; c < kCells; ++c) {
    // The badge sits on the cell's lower edge, so the cell's own image, the segment, runs from
    // this badge up to the next one.
    Node* cell = ui::Rect("PathCell" + std::to_string(c), content, {0, 1}, {0, 0}, kCell);
    // The cell and badge images get no sprite here; the looks are kept in the scroller's fields
    // above.
    cell->Add<Image>()->SetTakesTaps(false);
    Node* badge = ui::Rect("Badge", cell, {0.5f, 0}, {0, 0}, {kBadge, kBadge});
    badge->Add<Image>()->SetTakesTaps(false);
    Text* number = ui::Label(badge, "Number", "01", 70, Color::White(), {0, 4}, {kBadge, 100},
                             FontWeight::Black);
    ui::Outlined(number, Color::Hex(0x4A2E7A).WithAlpha(0.85f), 7);
  }

  // The glow and the overlays wait outside the content (whose children are the cells only)
  // until the path puts them in place.
  Node* glow = ui::Rect("PathGlow", view, {0.5f, 0.5f}, {0, 0}, {kBadge, kBadge});
  Node* rays = ui::Rect("Rays", glow, {0.5f, 0.5f}, {0, 0}, {420, 420});
  Image* raysImage = rays->Add<Image>();
  raysImage->SetSprite(GameIcons::Rays(256, Color::Hex(0xFFF2B0).WithAlpha(0.55f)));
  raysImage->SetTakesTaps(false);
  // Only the rays turn; the halo is their sibling and keeps still.
  rays->Add<RotateSelf>();
  Node* halo = ui::Rect("Halo", glow, {0.5f, 0.5f}, {0, 0}, {330, 330});
  Image* haloImage = halo->Add<Image>();
  haloImage->SetSprite(UiShapes::Glow(Color::Hex(0xFFF2B0).WithAlpha(0.9f)));
  haloImage->SetTakesTaps(false);
  // The scroller holds the parent of rays and halo, so moving this one rect carries both.
  scroller->PS = glow->Get<BoxTransform>();

  scroller->currBGImg = Overlay("CurrentLook", view);
  scroller->currBGImg->SetSprite(scroller->curr);
  scroller->playedBGImg = Overlay("PlayedLook", view);
  Node* fill = ui::Fill("LineFill", view);
  scroller->fillLineImg = fill->Add<Image>();
  scroller->fillLineImg->SetSprite(scroller->lineOn);
  // Fill mode with a vertical shape lets the lit segment be drawn in part, so it can grow along
  // the path over the unlit one.
  scroller->fillLineImg->SetMode(Image::Mode::Fill);
  scroller->fillLineImg->SetFillShape(Image::FillShape::Vertical);
  scroller->fillLineImg->SetTakesTaps(false);
  fill->SetShown(false);
  return scroller;
}

}  // namespace loom
