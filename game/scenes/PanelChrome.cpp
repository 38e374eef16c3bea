/*
 * Supplies the shared look of the game's panels: styles are turned into sprites, put on nodes, and
 * the nodes assembled into ribbons, crosses, pills, cards, bars and lists. BuildPanelShell joins a
 * dim, a card, a ribbon and a cross, and returns the body for the caller to fill. Builders keep no
 * state of their own; what must be changed later is handed back as a node or a small struct.
 * Decoration is set not to take taps, so a tap reaches the button beneath it. LabelBeside and
 * ShareLabelSize work on finished pills and find the text by its node name, "Label".
 */
#include "game/scenes/PanelChrome.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/ClipArea.h"
#include "engine/ui/GradientEffect.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/SharedTextSize.h"
#include "engine/ui/UiShapes.h"
#include "game/i18n/LocalizeText.h"

namespace loom::chrome {

using namespace engine;

namespace {
// A label shrinks to fit no further than this share of its size.
constexpr float kShrinkFloor = 0.7f;
}  // namespace

// Each call adds a Button, so use it once per node. The action is kept and runs at some later tap,
// so it must not capture references to the caller's locals.
Button* OnTap(Node* node, std::function<void()> action) {
  auto* button = node->Add<Button>();
  button->clicked().Subscribe(std::move(action));
  return button;
}

// Adds the node's Image, so the node should not have one yet. With taps off, a picture laid over a
// button does not block it.
Image* Decor(Node* node, const SpritePtr& sprite, Color tint) {
  Image* image = node->Add<Image>();
  image->SetSprite(sprite);
  image->SetColor(tint);
  image->SetTakesTaps(false);
  return image;
}

ShapeStyle Glossy(uint32_t top, uint32_t bottom, uint32_t rim, float outline) {
  ShapeStyle s = ShapeStyle::Gradient(Color::Hex(top), Color::Hex(bottom));
  s.outline = outline;
  s.outlineColor = Color::Hex(rim);
  s.gloss = 0.4f;
  s.bevel = 0.5f;
  return s;
}

// `alpha` applies to the two face colours only; the rim stays opaque, so a faint tile keeps a
// clear edge.
SpritePtr Tile(uint32_t top, uint32_t bottom, uint32_t rim, float alpha) {
  ShapeStyle s =
      ShapeStyle::Gradient(Color::Hex(top).WithAlpha(alpha), Color::Hex(bottom).WithAlpha(alpha));
  s.outline = 6;
  s.outlineColor = Color::Hex(rim);
  s.gloss = 0.3f;
  return UiShapes::RoundedRect(40, s);
}

// Gives null both for a null node and for a node without a Button, such as an icon button built
// without an action.
Button* ButtonOf(Node* node) {
  return node ? node->Get<Button>() : nullptr;
}

// The key itself is the label's first text. LocalizeText goes on the same node after the label, so
// the text it works on is already there.
Text* Localized(Node* parent, const std::string& name, const std::string& key, float size,
                Color color, Vec2 pos, Vec2 box, FontWeight weight) {
  Text* t = ui::Label(parent, name, key, size, color, pos, box, weight);
  t->node()->Add<LocalizeText>();
  return t;
}

namespace {

// The colours start at zero, so a look added to the enum without a case here would draw black.
ShapeStyle PillStyle(PillLook look) {
  struct Colors { uint32_t top, bottom, rim; };
  Colors c{};
  switch (look) {
    case PillLook::Green: c = {0x8EE65A, 0x2FAE3C, 0x1E7A2A}; break;
    case PillLook::Orange: c = {0xFFC65A, 0xF28A22, 0xB05A10}; break;
    case PillLook::Violet: c = {0xA98BF5, 0x6A4BD0, 0x3E2A8C}; break;
    case PillLook::Red: c = {0xFF8A7A, 0xE04848, 0x9C2430}; break;
  }
  ShapeStyle s = ShapeStyle::Gradient(Color::Hex(c.top), Color::Hex(c.bottom));
  s.outline = 5;
  s.outlineColor = Color::Hex(c.rim);
  s.gloss = 0.45f;
  s.bevel = 0.6f;
  return s;
}

}  // namespace

// The title's box is narrower than the ribbon by the caller's choice and 30 units lower than it.
// At size 68 the text may shrink to 47.6. A caller can replace that floor through the returned
// title, as the out-of-space cards do with 28.
Ribbon BuildRibbon(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                   float titleWidth, Finish finish, const std::string& title, float fontSize,
                   bool translated) {
  ShapeStyle face = Glossy(0xA98BF5, 0x6A4BD0, 0x3E2A8C);
  if (finish == Finish::Flat) face.bevel = 0;
  Ribbon ribbon;
  ribbon.node = ui::Rect(name, parent, anchor, pos, size);
  ribbon.face = ui::NineSliced(ribbon.node, UiShapes::RoundedRect(50, face));
  ribbon.face->SetTakesTaps(false);
  const Vec2 box{titleWidth, size.y - 30};
  ribbon.title = translated ? Localized(ribbon.node, "Title", title, fontSize, Color::White(),
                                        {0, 4}, box, FontWeight::Black)
                            : ui::Label(ribbon.node, "Title", title, fontSize, Color::White(),
                                        {0, 4}, box, FontWeight::Black);
  // A long title takes two lines before it shrinks, and shrinks no further than 70 %.
  ribbon.title->SetWrap(true);
  ribbon.title->SetKeepWords(true);
  ribbon.title->SetLineSpacing(0.85f);
  ribbon.title->SetShrinkToFit(true, fontSize * kShrinkFloor);
  ui::Outlined(ribbon.title, Color::Hex(0x2C1A66), 6);
  return ribbon;
}

// `pos` is measured from the card's top right corner to the cross's centre, so negative values
// pull it inwards. At size 120 each bar is 56.4 long; the thickness stays 14 at every size, and
// the radius of 7 rounds its ends fully.
Node* BuildCloseButton(Node* card, Vec2 pos, float size, Finish finish,
                       std::function<void()> onClose) {
  ShapeStyle face = Glossy(0xFF8A7A, 0xE04848, 0x8C1F2A);
  if (finish == Finish::Flat) {
    face.bevel = 0;
    face.gloss = 0.5f;
  }
  Node* close = ui::Rect("CloseButton", card, {1, 1}, pos, {size, size});
  close->Add<Image>()->SetSprite(UiShapes::Circle(static_cast<int>(size), face));
  // A cross drawn from two rounded bars, so it needs no glyph.
  for (float angle : {45.f, -45.f}) {
    Node* bar = ui::Rect("Bar", close, {0.5f, 0.5f}, {0, 0}, {size * 0.47f, 14});
    ui::NineSliced(bar, UiShapes::RoundedRect(7, ShapeStyle::Solid(Color::White())))
        ->SetTakesTaps(false);
    bar->transform().SetLocalAngles({0, 0, angle});
  }
  OnTap(close, std::move(onClose));
  return close;
}

// The text scales with the height: a 600 by 140 pill has a corner radius of 63, a label box of 560
// by 120 and text of 56 that shrinks to 39.2 at the least. Keep the label as the first child and
// keep its name, because other code finds it by index 0 or by "Label".
Node* BuildPill(Node* parent, const std::string& name, const std::string& labelKey, Vec2 anchor,
                Vec2 pos, Vec2 size, PillLook look, std::function<void()> action) {
  Node* pill = ui::Rect(name, parent, anchor, pos, size);
  ui::NineSliced(pill, UiShapes::RoundedRect(size.y * 0.45f, PillStyle(look)));
  Text* label = Localized(pill, "Label", labelKey, size.y * 0.4f, Color::White(), {0, 4},
                          {size.x - 40, size.y - 20}, FontWeight::Black);
  // Two lines between words before the label shrinks, never below 70 %: a long name stays
  // inside its pill.
  label->SetWrap(true);
  label->SetKeepWords(true);
  label->SetLineSpacing(0.9f);
  label->SetShrinkToFit(true, size.y * 0.4f * kShrinkFloor);
  ui::Outlined(label, Color::Black().WithAlpha(0.35f), 4);
  OnTap(pill, std::move(action));
  return pill;
}

Node* BuildBackdrop(Node* parent, const std::string& name) {
  Node* backdrop = ui::Fill(name, parent);
  // The gradient needs an Image to colour. Taps are left on, unlike on the light above it, so the
  // backdrop stops them from reaching what lies behind.
  backdrop->Add<Image>();
  backdrop->Add<GradientEffect>()->SetColors(Color::Hex(0x34216E), Color::Hex(0x150B33));
  // Large and soft, so the light has no edge anywhere on the screen.
  Node* light = ui::Rect("Light", backdrop, {0.5f, 0.5f}, {0, 80}, {1900, 1900});
  Decor(light, UiShapes::Glow(Color::Hex(0x9C7BFF).WithAlpha(0.32f), 0));
  return backdrop;
}

// The shadow is added before the face so that it lies behind it, and its negative insets push it
// out past the card's edges. The face keeps its taps, so a tap on an empty part of the card stops
// there.
Node* BuildCard(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  Node* content = ui::Rect(name, parent, anchor, pos, size);
  Node* shadow = ui::Fill("Shadow", content);
  shadow->Get<BoxTransform>()->Stretch(-40, -60, -40, -30);
  ui::NineSliced(shadow, UiShapes::SoftShadow(60, 40))->SetTakesTaps(false);
  ShapeStyle card = ShapeStyle::Gradient(Color::Hex(0xFFF8EC), Color::Hex(0xFFE6C7));
  card.outline = 8;
  card.outlineColor = Color::Hex(0xE7A56A);
  card.bevel = 0.5f;
  ui::NineSliced(ui::Fill("Card", content), UiShapes::RoundedRect(56, card));
  return content;
}

// The cross only runs `onClose`; nothing here hides the panel, so that action must do it. The
// shell comes back hidden, and the caller fills `body` while it is.
PanelShell BuildPanelShell(Node* parent, const std::string& name, const std::string& titleKey,
                           Vec2 cardSize, std::function<void()> onClose) {
  PanelShell shell;
  shell.panel = ui::Fill(name, parent);
  shell.panel->Add<Image>()->SetColor({0, 0, 0, 0.9f});

  shell.content = BuildCard(shell.panel, "Content", {0.5f, 0.5f}, {0, 0}, cardSize);

  // On a 960 card the ribbon is 768 wide and ends 384 from the centre, while the cross begins at
  // 390. On an 880 card the cross covers the ribbon's last 2 units, but the title's box ends at
  // 322, well clear of it.
  BuildRibbon(shell.content, "Ribbon", {0.5f, 1}, {0, -10}, {cardSize.x * 0.8f, 150},
              cardSize.x * 0.8f - 60, Finish::Flat, titleKey, 68);
  BuildCloseButton(shell.content, {-30, -30}, 120, Finish::Flat, std::move(onClose));

  // On a 1500 card the body is 1260 tall and sits 60 low, which leaves 180 above it and 60 below.
  // The ribbon and the cross reach down about 90 units from the card's top, so the content starts
  // below both.
  shell.body = ui::Rect("Body", shell.content, {0.5f, 0.5f}, {0, -60},
                        {cardSize.x - 80, cardSize.y - 240});
  shell.panel->SetShown(false);
  return shell;
}

// Puts the same face and shadow on a node the caller already has, where BuildCard makes a new one.
// Here the face takes no taps. Call it before adding content, or the face covers it.
void CardFace(Node* card) {
  Node* shadow = ui::Fill("Shadow", card);
  shadow->Get<BoxTransform>()->Stretch(-40, -60, -40, -30);
  Decor(shadow, UiShapes::SoftShadow(60, 40));
  ShapeStyle face = ShapeStyle::Gradient(Color::Hex(0xFFF8EC), Color::Hex(0xFFE6C7));
  face.outline = 8;
  face.outlineColor = Color::Hex(0xE7A56A);
  face.bevel = 0.5f;
  ui::NineSliced(ui::Fill("Face", card), UiShapes::RoundedRect(56, face))->SetTakesTaps(false);
}

Node* BuildAdMark(Node* parent, Vec2 anchor, Vec2 pos) {
  Node* mark = ui::Rect("AdMark", parent, anchor, pos, {64, 44});
  Decor(mark, UiShapes::RoundedRect(10, ShapeStyle::Solid(Color::White().WithAlpha(0.9f))));
  Node* tri = ui::Rect("Play", mark, {0.5f, 0.5f}, {0, 0}, {18, 18});
  Decor(tri, UiShapes::RoundedRect(2, ShapeStyle::Solid(Color::Hex(0x2FAE3C))));
  tri->transform().SetLocalAngles({0, 0, 45});
  return mark;
}

Node* BuildIconPill(Node* parent, const std::string& name, const std::string& labelKey,
                    Vec2 anchor, Vec2 pos, Vec2 size, PillLook look, const SpritePtr& icon,
                    std::function<void()> action) {
  Node* pill = BuildPill(parent, name, labelKey, anchor, pos, size, look, std::move(action));
  Node* badge = ui::Rect("Icon", pill, {0, 0.5f}, {size.y * 0.47f, 2},
                         {size.y * 0.62f, size.y * 0.62f});
  Image* image = badge->Add<Image>();
  image->SetSprite(icon);
  image->SetTakesTaps(false);
  LabelBeside(pill, size.y * 0.78f + 12, 24);
  return pill;
}

// The group lives on the first pill's node and goes when that pill is destroyed. The pills must
// not be null; one without a "Label" child or its Text is skipped, and an empty list does nothing.
void ShareLabelSize(std::initializer_list<Node*> pills) {
  if (pills.size() == 0) return;
  auto* group = (*pills.begin())->Add<SharedTextSize>();
  for (Node* pill : pills)
    if (Transform* label = pill->transform().FindChild("Label"))
      if (Text* text = label->node()->Get<Text>()) group->Add(text);
}

// Refits the label between two margins measured from the pill's edges, keeping its height and
// vertical place. With a width of 600, left 121.2 and right 24, the label is 454.8 wide and its
// centre moves 48.6 to the right. The pill must already have its width, and it must exceed both
// margins together.
void LabelBeside(Node* pill, float left, float right) {
  Transform* label = pill->transform().FindChild("Label");
  auto* pillRect = pill->Get<BoxTransform>();
  if (!label || !pillRect) return;
  auto* rect = label->node()->Get<BoxTransform>();
  rect->SetAnchoredPosition({(left - right) / 2, rect->anchoredPosition().y});
  rect->SetSizeOffset({pillRect->rect().width - left - right, rect->sizeOffset().y});
}

Node* BuildIconButton(Node* parent, const std::string& name, const SpritePtr& icon, Vec2 anchor,
                      Vec2 pos, float size, uint32_t top, uint32_t bottom,
                      std::function<void()> action) {
  Node* button = ui::Rect(name, parent, anchor, pos, {size, size});
  ShapeStyle face = ShapeStyle::Gradient(Color::Hex(top), Color::Hex(bottom));
  // The rim is 4.5 % of the size but at least 4: a 64 button would get 2.88 and is raised to 4, a
  // 110 one gets 4.95.
  face.outline = std::max(4.f, size * 0.045f);
  face.outlineColor = Color::White();
  face.gloss = 0.45f;
  face.bevel = 0.7f;
  button->Add<Image>()->SetSprite(UiShapes::Circle(static_cast<int>(size), face));
  Node* glyph = ui::Rect("Icon", button, {0.5f, 0.5f}, {0, 0}, {size * 0.7f, size * 0.7f});
  Image* image = glyph->Add<Image>();
  image->SetSprite(icon);
  image->SetTakesTaps(false);
  // An empty action adds no Button, so the caller can attach its own.
  if (action) OnTap(button, std::move(action));
  return button;
}

// Pinned to the parent's top right corner and returned hidden; the caller shows it when there is
// something to point out.
Node* BuildSign(Node* parent, const std::string& name, Vec2 pos) {
  Node* sign = ui::Rect(name, parent, {1, 1}, pos, {64, 64});
  ShapeStyle dot = ShapeStyle::Gradient(Color::Hex(0xFF6B5E), Color::Hex(0xD62A3A));
  dot.outline = 5;
  dot.outlineColor = Color::White();
  Image* img = sign->Add<Image>();
  img->SetSprite(UiShapes::Circle(64, dot));
  img->SetTakesTaps(false);
  ui::Label(sign, "Mark", "!", 44, Color::White(), {0, 2}, {60, 60}, FontWeight::Black);
  sign->SetShown(false);
  return sign;
}

ShapeStyle BarTrack(float rim) {
  ShapeStyle track = ShapeStyle::Solid(Color::Hex(0x4A3A78));
  track.outline = rim;
  track.outlineColor = Color::White();
  return track;
}

// The fill's radius is the track's less the inset, so the gap stays even round the ends: at a
// height of 40 and an inset of 6 they are 20 and 14. The inset must stay under half the height.
// The label is built after the fill to stay readable over it, and its text is not translated here.
ProgressBar BuildProgressBar(Node* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                             Vec2 size, const ShapeStyle& track, const ShapeStyle& fill,
                             float inset, const std::string& labelName, const std::string& text,
                             float fontSize) {
  ProgressBar bar;
  bar.node = ui::Rect(name, parent, anchor, pos, size);
  ui::NineSliced(bar.node, UiShapes::RoundedRect(size.y / 2, track))->SetTakesTaps(false);
  Node* fillNode = ui::Fill("Fill", bar.node);
  fillNode->Get<BoxTransform>()->Stretch(inset, inset, inset, inset);
  bar.fill = Decor(fillNode, UiShapes::RoundedRect(size.y / 2 - inset, fill));
  // The fill is cut off horizontally instead of resized. No amount is set here; the caller does
  // that through `bar.fill`.
  bar.fill->SetMode(Image::Mode::Fill);
  bar.fill->SetFillShape(Image::FillShape::Horizontal);
  bar.label = ui::Label(bar.node, labelName, text, fontSize, Color::White(), {0, 2},
                        {size.x - 20, size.y - 6}, FontWeight::Black);
  ui::Outlined(bar.label, Color::Hex(0x1E1438), 4, false);
  return bar;
}

ScrollList BuildScrollList(Node* parent, const std::string& name, Vec2 cell, float spacing, float pad) {
  Node* view = ui::Fill(name, parent);
  view->Add<ClipArea>();
  view->Add<Image>()->SetColor({1, 1, 1, 0});  // takes the drags between cells
  Node* content = ui::Rect("Content", view, {0.5f, 1}, {0, 0}, {0, 0});
  BoxTransform* contentRect = content->Get<BoxTransform>();
  // Anchored along the view's top edge with its pivot at the top, the content takes the view's
  // width and grows downwards. The offsets are zeroed after the anchors, since their meaning
  // depends on them.
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1});
  contentRect->SetSizeOffset({0, 0});
  contentRect->SetAnchoredPosition({0, 0});
  auto* grid = content->Add<GridLayout>();
  grid->SetCellSize(cell);
  grid->SetSpacing({0, spacing});
  grid->SetPadding({0, 0, pad, pad});
  grid->SetLimit(GridLayout::Limit::Columns, 1);
  grid->SetBlockAlignment(GridLayout::Alignment::TopCenter);
  // The grid sets the content's height, which gives the scroll its range: three cells of 100 with
  // spacing 20 and pad 10 make 300 + 40 + 20 = 360. Callers only add cells to the returned content
  // and never place them.
  grid->SetFit(GridLayout::Fit::Height);
  auto* scroll = view->Add<ScrollView>();
  scroll->SetContent(contentRect);
  return {content, scroll};
}

}  // namespace loom::chrome
