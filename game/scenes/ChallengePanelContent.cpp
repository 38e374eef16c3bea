// The challenge panel's body: the two section headers, and each section's list of level cells.
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/home/CellChallengePanel.h"
#include "game/home/ChallengesHandler.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/HomeFeaturePanels.h"
#include "game/scenes/PanelChrome.h"
#include "game/scenes/PanelContents.h"

namespace loom {

using namespace engine;

namespace {

// Ours: levels with many stages and locked coils, extreme first, the hardest as nightmares.
const std::vector<int> kExtremeOrder = {6, 9, 13, 16, 19, 22, 25, 28};
// A cell's index is its place in these lists and the entry there is its level number: index 2 of
// the extreme list is level 13. The handler is given the same lists, so both sides must count from
// the same order.
const std::vector<int> kNightmareOrder = {11, 14, 18, 21, 24, 27, 29, 30};

// Builds one row of a section's list and hands its pieces to the cell's CellChallengePanel. The
// row starts in its closed look: dull tile, empty heading, hidden bar, lock on top.
void BuildCell(Node* content, ChallengesHandler* handler, ChallengeSection section, int index,
               int level, uint32_t rim) {
  const std::string sectionKey = ChallengeRun::SectionKey(section);
  Node* cell = ui::Rect(sectionKey + "Cell" + std::to_string(index + 1), content, {0, 1}, {0, 0},
                        {820, 200});
  auto* c = cell->Add<CellChallengePanel>();
  c->level = level;
  c->cellBG = ui::NineSliced(cell, chrome::Tile(0xE4DCF5, 0xCFC4EA, 0xB3A0F0));
  // The tap keeps a Ref and tests it before each call, instead of holding on to the bare pointer
  // passed in.
  Ref<ChallengesHandler> self = handler;
  // Sends the position in the section, not the level: the cell of level 13 sends 2.
  c->cellBtn = chrome::OnTap(cell, [self, section, index] {
    if (!self) return;
    if (section == ChallengeSection::NightMare) self->nightmareCellClicked(index);
    else self->extremeCellClicked(index);
  });

  // The level's picture in a frame of the section's colour; the handler puts the picture (or
  // its silhouette) in.
  Node* frame = ui::Rect("PictureFrame", cell, {0.5f, 0.5f}, {-310, 0}, {170, 170});
  // The whole cell is the button, so the images laid over it take no taps of their own.
  ui::NineSliced(frame, chrome::Tile(0xFFFDF8, 0xF3ECFF, rim))->SetTakesTaps(false);
  // 136 inside 170 leaves 17 of the frame showing on each side.
  Node* picture = ui::Rect("Picture", frame, {0.5f, 0.5f}, {0, 0}, {136, 136});
  c->lvlImage = picture->Add<Image>();
  c->lvlImage->SetKeepAspect(true);
  c->lvlImage->SetTakesTaps(false);

  // "Level 13", in the titles' white with a dark rim, so it reads on the pale cell.
  Text* heading = ui::Label(cell, "Heading", "", 52, Color::White(), {-10, 45}, {380, 70},
                            FontWeight::Black);
  heading->SetShrinkToFit(true, 32);
  ui::Outlined(heading, Color::Hex(0x3E2A8C), 6);
  c->headingTxt = heading;
  // Looked up only after ui::Outlined has run, since Get finds just what the node already carries.
  c->outlineHearder = heading->node()->Get<Outline>();
  c->shadowHeader = heading->node()->Get<Shadow>();

  // The solved bar, shown once the cell is drawn as open.
  const ShapeStyle gold = ShapeStyle::Gradient(Color::Hex(0xFFE27A), Color::Hex(0xFFB43C));
  chrome::ProgressBar bar =
      chrome::BuildProgressBar(cell, "SolvedBar", {0.5f, 0.5f}, {-10, -40}, {380, 60},
                               chrome::BarTrack(4), gold, 6, "SolvedText", "0.00 %", 38);
  bar.label->SetShrinkToFit(true, 26);
  c->fillBar = bar.node;
  c->fillBarImg = bar.fill;
  c->fillBarTxt = bar.label;
  bar.node->SetShown(false);

  // Play, or the lock until the cell is drawn as open.
  Node* play = ui::Rect("PlayMark", cell, {0.5f, 0.5f}, {320, 0}, {130, 130});
  ShapeStyle p = ShapeStyle::Gradient(Color::Hex(0x9BF06A), Color::Hex(0x3FB83C));
  p.outline = 5;
  p.outlineColor = Color::White();
  Image* playDisc = play->Add<Image>();
  playDisc->SetSprite(UiShapes::Circle(130, p));
  playDisc->SetTakesTaps(false);
  Node* arrow = ui::Rect("Icon", play, {0.5f, 0.5f}, {4, 0}, {90, 90});
  Image* arrowImage = arrow->Add<Image>();
  arrowImage->SetSprite(GameIcons::Get(GameIcons::Icon::Play));
  arrowImage->SetTakesTaps(false);
  // A child of the play mark, added last and as large as the disc, so it covers disc and arrow
  // while shown. Hiding the play mark would hide the lock with it.
  Node* lock = ui::Rect("LockIcon", play, {0.5f, 0.5f}, {0, 0}, {130, 130});
  Image* lockImage = lock->Add<Image>();
  lockImage->SetSprite(GameIcons::Get(GameIcons::Icon::Lock));
  lockImage->SetTakesTaps(false);
  c->lockIcon = lock;
}

// A section header: a violet pill with a gold "chosen" face under its label.
Node* BuildHeader(Node* body, const std::string& name, const std::string& key, float x,
                  std::function<void()> action, Ref<Node>* chosen) {
  Node* pill = chrome::BuildPill(body, name, key, {0.5f, 0.5f}, {x, 570}, {400, 110},
                                 chrome::PillLook::Violet, std::move(action));
  // Must run before the gold face is moved to the front of the children, while the label is still
  // child 0.
  if (pill->childCount() > 0)
    if (Text* label = pill->child(0)->Get<Text>()) label->SetShrinkToFit(true, 28);
  Node* face = ui::Fill("Chosen", pill);
  ui::NineSliced(face, chrome::Tile(0xFFE27A, 0xFFB43C, 0xFFFFFF))->SetTakesTaps(false);
  // Siblings draw in order, so as first child the face lies beneath the label.
  face->transform().MoveToFirst();
  *chosen = face;
  return pill;
}

}  // namespace

// The handler is added first because header taps, cells and the lock all refer to it. The body
// must already hang at least three levels deep: its ancestors are followed without a null test.
void BuildChallengePanelContent(Node* body) {
  Node* card = body->parent();
  Node* holder = card->parent()->parent();
  auto* handler = holder->Add<ChallengesHandler>();
  Ref<ChallengesHandler> self = handler;
  handler->levelOrderExtremeList = kExtremeOrder;
  handler->levelOrderNightMareList = kNightmareOrder;
  handler->unlockedCellSprite = chrome::Tile(0xFFFFFF, 0xF3ECFF, 0xD9CCFF);
  // The same colour as the heading's outline in BuildCell; change both together.
  handler->outlineClr = Color::Hex(0x3E2A8C);

  // The handler's button fields receive the gold faces, not the pills. At x of -210 and 210, pills
  // 400 wide leave a gap of 20.
  BuildHeader(body, "ExtremeButton", "Extreme", -210, [self] { if (self) self->showExtremeSection(); },
              &handler->extremeBtn);
  BuildHeader(body, "NightmareButton", "Nightmare", 210, [self] { if (self) self->showNightmareSection(); },
              &handler->nightmreBtn);

  struct Section {
    const char* name;
    ChallengeSection section;
    const std::vector<int>* order;
    uint32_t rim;
  };
  const Section sections[] = {{"ExtremeSection", ChallengeSection::Extreme, &kExtremeOrder, 0xF07A3E},
                              {"NightmareSection", ChallengeSection::NightMare, &kNightmareOrder, 0x6A4BD0}};
  for (const Section& s : sections) {
    // Both sections fill the same rectangle, so only one may be shown at a time.
    Node* area = ui::Rect(s.name, body, {0.5f, 0.5f}, {0, -60}, {880, 1140});
    // Eight cells of 200 need at least 1600, more than the area's 1140, hence the scrolling.
    chrome::ScrollList list = chrome::BuildScrollList(area, std::string(s.name) + "Scroller", {820, 200}, 16, 10);
    for (int i = 0; i < static_cast<int>(s.order->size()); ++i)
      BuildCell(list.content, handler, s.section, i, (*s.order)[static_cast<std::size_t>(i)], s.rim);
    if (s.section == ChallengeSection::Extreme) {
      handler->extremeSection = area;
      handler->contentExtreme = list.content->Get<BoxTransform>();
      handler->extremeContentScroller = list.scroll;
    } else {
      handler->nightmareSection = area;
      handler->contentNightmare = list.content->Get<BoxTransform>();
    }
  }
  // The panel opens on Extreme. This waits for the loop, which sets the section field.
  handler->nightmareSection->SetShown(false);
  // Hides just the gold face; the Nightmare pill stays visible and can be tapped.
  handler->nightmreBtn->SetShown(false);

  handler->panelLockObj =
      BuildFeatureLock(card, "ChallengeLock", handler, "Challenges unlock at Level {0}");
}

}  // namespace loom
