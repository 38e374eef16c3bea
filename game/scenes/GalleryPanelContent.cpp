// The gallery panel: three frames to a row under a scroll view, and the large view of one
// finished picture with Share.
#include "game/scenes/GalleryPanelContent.h"

#include <string>

#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/home/GalleryPanel.h"
#include "game/home/LevelPictures.h"
#include "game/home/Sharing.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/PanelChrome.h"
#include "game/shell/GenericUI.h"

namespace loom {

using namespace engine;

namespace {

// Three cells and the two gaps between them take 3 * 270 + 2 * 20 = 850 units across, so wider
// cells or gaps need a wider list.
constexpr int kColumns = 3;
constexpr Vec2 kCell{270, 380};
constexpr float kGap = 20, kPad = 20;
// The gilded frame is 24 larger than this (234) and the picture 14 smaller (196), which leaves a
// border of 19 on each side.
constexpr float kPictureBox = 210;
constexpr uint32_t kInk = 0x4A2E7A;

// Builds one cell with empty texts and no picture yet, and hands its parts back in a Frame, so
// that they can be filled later without searching the node tree.
GalleryPanel::Frame BuildFrame(Node* content, GalleryPanel* gallery, int level) {
  GalleryPanel::Frame f;
  f.level = level;
  Node* cell = ui::Rect("GalleryFrame" + std::to_string(level), content, {0, 1}, {0, 0}, kCell);  // the grid places it
  f.node = cell;
  ui::NineSliced(cell, chrome::Tile(0xFFFFFF, 0xF3ECFF, 0xD9CCFF));
  // The handler keeps a Ref and tests it at each tap instead of relying on the plain pointer.
  Ref<GalleryPanel> self = gallery;
  chrome::OnTap(cell, [self, level] { if (self) self->OpenPicture(level); });

  // A gilded frame round the picture's mat.
  Node* frame = ui::Rect("PictureFrame", cell, {0.5f, 1}, {0, -18 - (kPictureBox + 24) / 2},
                         {kPictureBox + 24, kPictureBox + 24});
  // The frame and the picture lie over the cell that carries the tap handler, so both decline taps
  // and leave them to it.
  ui::NineSliced(frame, chrome::Tile(0xFFFDF8, 0xF6EEDD, 0xE0A93C))->SetTakesTaps(false);
  Node* picture = ui::Rect("Picture", frame, {0.5f, 0.5f}, {0, 0}, {kPictureBox - 14, kPictureBox - 14});
  f.picture = picture->Add<Image>();
  f.picture->SetKeepAspect(true);
  f.picture->SetTakesTaps(false);
  // The Image has no sprite yet, so its node starts hidden; code that sets the sprite has to show
  // the node as well.
  picture->SetShown(false);

  // Under the picture: the title on up to two lines between words (a word stays whole), never
  // below 70 % of its size, then the day.
  Text* title = ui::Label(cell, "FrameTitle", "", 34, Color::Hex(kInk), {0, -kCell.y / 2 + 92},
                          {kCell.x - 24, 84}, FontWeight::Black);
  title->SetWrap(true);
  title->SetKeepWords(true);
  title->SetLineSpacing(0.9f);
  title->SetShrinkToFit(true, 34 * 0.7f);
  f.title = title;
  // Offsets run from the cell's middle: the title is centred at -190 + 92 = -98 and its 84 high
  // box ends at -140, just where the 40 high date box, centred at -160, begins.
  Text* date = ui::Label(cell, "FrameDate", "", 26, Color::Hex(0x8A76B8), {0, -kCell.y / 2 + 30},
                         {kCell.x - 24, 40});
  date->SetShrinkToFit(true, 26 * 0.7f);
  f.date = date;

  // A level to come: its number on a violet badge over the silhouette's foot.
  Node* badge = ui::Rect("NumberBadge", cell, {0.5f, 0}, {0, 56}, {96, 96});
  ShapeStyle b = ShapeStyle::Gradient(Color::Hex(0xA98BF5), Color::Hex(0x6A4BD0));
  b.outline = 5;
  b.outlineColor = Color::White();
  chrome::Decor(badge, UiShapes::Circle(96, b));
  Text* number = ui::Label(badge, "Number", "", 44, Color::White(), {0, 2}, {86, 60}, FontWeight::Black);
  // Long level numbers shrink from 44 to no less than 26, to fit the 86 wide box inside the round
  // badge.
  number->SetShrinkToFit(true, 26);
  ui::Outlined(number, Color::Hex(0x3B2170), 4, false);
  f.number = number;
  f.numberBadge = badge;
  return f;
}

// Builds the large view over the whole body once and stores its parts on the gallery, which reuses
// them for whichever picture is opened.
void BuildViewer(Node* body, GalleryPanel* gallery) {
  Node* viewer = ui::Fill("GalleryViewer", body);
  ui::NineSliced(viewer, chrome::Tile(0xFFFDF8, 0xF3ECFF, 0xD9CCFF));  // takes the taps under it
  Ref<GalleryPanel> self = gallery;
  Node* frame = ui::Rect("ViewerFrame", viewer, {0.5f, 0.5f}, {0, 170}, {720, 720});
  ui::NineSliced(frame, chrome::Tile(0xFFFDF8, 0xF6EEDD, 0xE0A93C))->SetTakesTaps(false);
  Node* picture = ui::Rect("ViewerPicture", frame, {0.5f, 0.5f}, {0, 0}, {640, 640});
  gallery->viewerPicture = picture->Add<Image>();
  gallery->viewerPicture->SetKeepAspect(true);
  gallery->viewerPicture->SetTakesTaps(false);
  // The frame's lower edge is at 170 - 360 = -190, so the title's box starts 20 below it, and the
  // date's box starts 8 below the title's.
  Text* title = ui::Label(viewer, "ViewerTitle", "", 68, Color::Hex(kInk), {0, -262}, {800, 104}, FontWeight::Black);
  title->SetShrinkToFit(true, 68 * 0.7f);
  gallery->viewerTitle = title;
  Text* date = ui::Label(viewer, "ViewerDate", "", 40, Color::Hex(0x8A76B8), {0, -362}, {800, 80});
  date->SetShrinkToFit(true, 40 * 0.7f);
  gallery->viewerDate = date;
  chrome::BuildIconPill(viewer, "GalleryShareButton", "Share", {0.5f, 0}, {170, 90}, {360, 120},
                        chrome::PillLook::Green, GameIcons::Get(GameIcons::Icon::Share),
                        [self] { if (self) self->ShareViewed(); });
  // Close spans -360 to -60 and Share -10 to 350, which leaves 50 units between the two pills.
  chrome::BuildPill(viewer, "GalleryViewerClose", "Close", {0.5f, 0}, {-210, 90}, {300, 120},
                    chrome::PillLook::Violet, [self] { if (self) self->ClosePicture(); });
  viewer->SetShown(false);
  gallery->viewer = viewer;
}

}  // namespace

// Call it once per body: a second call would add another list, GalleryPanel and Sharing.
void BuildGalleryPanelContent(Node* body) {
  chrome::ScrollList list = chrome::BuildScrollList(body, "GalleryScroller", kCell, kGap, kPad);
  auto* grid = list.content->Get<GridLayout>();
  grid->SetLimit(GridLayout::Limit::Columns, kColumns);
  grid->SetSpacing({kGap, kGap});
  Node* content = list.content;

  auto* gallery = body->Add<GalleryPanel>();
  gallery->columns = kColumns;
  // One row to the next is 380 + 20 = 400. The gallery gets the same constants as the list and the
  // grid, so its row sums agree with where the grid puts the cells; change the constants, not
  // these lines.
  gallery->pitch = kCell.y + kGap;
  gallery->pad = kPad;
  gallery->cellHeight = kCell.y;
  gallery->margin = kCell.y + kGap;
  gallery->scroll = list.scroll;
  gallery->content = content->Get<BoxTransform>();
  gallery->sharing = body->Add<Sharing>();
  // No frame is built here; the gallery calls this for a level when it wants one.
  gallery->makeFrame = [content, gallery](int level) { return BuildFrame(content, gallery, level); };
  BuildViewer(body, gallery);
}

// The settings button ends at 110 + 60 = 170 and this 280 wide pill, centred at 330, starts at
// 190, so 20 units stay free between them.
Node* BuildGalleryButton(Node* root) {
  // Right of the settings button (120 wide at x 110), above the title.
  Node* pill = chrome::BuildIconPill(root, "GalleryButton", "Gallery", {0, 1}, {330, -110}, {280, 100},
                                     chrome::PillLook::Violet, nullptr,
                                     [] { GenericUI::showPanel(PanelType::Gallery); });
  // The icon: the first picture in a gilded frame.
  if (Transform* icon = pill->transform().FindChild("Icon")) {
    // The pill was made with a null icon sprite; its Icon child becomes the frame here. Without
    // such a child the pill is still returned, only without the picture.
    Node* badge = icon->node();
    badge->Get<Image>()->SetSprite(chrome::Tile(0xFFFDF8, 0xF6EEDD, 0xE0A93C));
    badge->Get<Image>()->SetMode(Image::Mode::NineSlice);
    Node* picture = ui::Rect("Picture", badge, {0.5f, 0.5f}, {0, 0}, {44, 44});
    Image* image = chrome::Decor(picture, LevelPictures::Sprite(1, PictureLook::Whole));
    image->SetKeepAspect(true);
  }
  return pill;
}

}  // namespace loom
