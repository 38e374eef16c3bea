#pragma once
// Building blocks shared by the navigator's panels, the home screen and the game's cards: the
// panel shell (dim background, card, title ribbon, close cross), pill buttons, round icon
// buttons and progress bars.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace loom::chrome {

struct PanelShell {
  engine::Node* panel = nullptr;    // full-screen dim; inactive until opened
  engine::Node* content = nullptr;  // the card, the panel's first child (the pop scales it)
  engine::Node* body = nullptr;     // the card's area below the title
};

// A panel named `name` under `parent` with a card of `cardSize` titled by the translation of
// `titleKey`; the cross calls `onClose`.
PanelShell BuildPanelShell(engine::Node* parent, const std::string& name,
                           const std::string& titleKey, engine::Vec2 cardSize,
                           std::function<void()> onClose);

// The face of a ribbon or a cross: the navigator's panels draw it flat, the game's cards with
// the bevel of their buttons.
enum class Finish { Flat, Bevelled };

// A violet title ribbon of `size` at `pos` from `anchor`, with `title` in white over it in a box
// `titleWidth` wide; the title is translated and follows the language unless `translated` is
// false (a text set later).
struct Ribbon {
  engine::Node* node = nullptr;
  engine::Image* face = nullptr;
  engine::Text* title = nullptr;
};
Ribbon BuildRibbon(engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                   engine::Vec2 pos, engine::Vec2 size, float titleWidth, Finish finish,
                   const std::string& title, float fontSize, bool translated = true);

// The red round cross "CloseButton" of `size`, at `pos` from `card`'s top right corner.
engine::Node* BuildCloseButton(engine::Node* card, engine::Vec2 pos, float size, Finish finish,
                               std::function<void()> onClose);

// A full-screen cover for a card that stands alone over the level: the game's deep violet,
// lighter behind the card, opaque, so no part of the level shows around the card. It takes
// every tap.
engine::Node* BuildBackdrop(engine::Node* parent, const std::string& name);

// The panels' cream card (rim, bevel, soft shadow) as a node of `size` at `pos` from `anchor`.
engine::Node* BuildCard(engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                        engine::Vec2 pos, engine::Vec2 size);

// A tap on `node` runs `action`; the node needs a graphic to take taps.
engine::Button* OnTap(engine::Node* node, std::function<void()> action);

// A rounded pill with a translated label: two lines between words when one is too long, then
// shrunk, never below 70 % of its size.
enum class PillLook { Green, Orange, Violet, Red };
engine::Node* BuildPill(engine::Node* parent, const std::string& name, const std::string& labelKey,
                        engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, PillLook look,
                        std::function<void()> action);

// A translated label that re-translates itself on a language change.
engine::Text* Localized(engine::Node* parent, const std::string& name, const std::string& key,
                        float size, engine::Color color, engine::Vec2 pos, engine::Vec2 box,
                        engine::FontWeight weight = engine::FontWeight::Bold);

// A picture that takes no taps.
engine::Image* Decor(engine::Node* node, const engine::SpritePtr& sprite,
                     engine::Color tint = engine::Color::White());

// A glossy, bevelled gradient with a rim: the look of the game's buttons and badges.
engine::ShapeStyle Glossy(uint32_t top, uint32_t bottom, uint32_t rim, float outline = 6);

// A rounded glossy tile with a rim, for nine-slicing: the faces of reward and challenge cells.
engine::SpritePtr Tile(uint32_t top, uint32_t bottom, uint32_t rim, float alpha = 1);

// The button on `node`, if it has one.
engine::Button* ButtonOf(engine::Node* node);

// A cream card's shadow and face under `card` (its first two children).
void CardFace(engine::Node* card);

// The advert mark (a play triangle on a white tag) for a button that shows an advert.
engine::Node* BuildAdMark(engine::Node* parent, engine::Vec2 anchor, engine::Vec2 pos);

// A round button of `size` with a gradient face from `top` to `bottom`, a white rim and `icon`
// over it; returns the button node (its icon is child "Icon").
engine::Node* BuildIconButton(engine::Node* parent, const std::string& name,
                              const engine::SpritePtr& icon, engine::Vec2 anchor,
                              engine::Vec2 pos, float size, uint32_t top, uint32_t bottom,
                              std::function<void()> action);

// A pill whose label follows a small icon (advert buttons, the home screen's bottom buttons).
engine::Node* BuildIconPill(engine::Node* parent, const std::string& name,
                            const std::string& labelKey, engine::Vec2 anchor, engine::Vec2 pos,
                            engine::Vec2 size, PillLook look, const engine::SpritePtr& icon,
                            std::function<void()> action);

// Moves a pill's label into the room between `left` and `right` units from its ends, beside
// an icon or an advert mark, so a long name never runs over it.
void LabelBeside(engine::Node* pill, float left, float right);

// The pills' labels (side by side, or one above the other) in one size: the size the longest
// of them fits at. The first pill holds the group.
void ShareLabelSize(std::initializer_list<engine::Node*> pills);

// A vertical list that scrolls: one column of `cell`-sized cells under `content`, `spacing`
// apart with `pad` above and below, filling `parent`.
struct ScrollList {
  engine::Node* content = nullptr;
  engine::ScrollView* scroll = nullptr;
};
ScrollList BuildScrollList(engine::Node* parent, const std::string& name, engine::Vec2 cell,
                           float spacing, float pad);

// A rounded bar of `size` at `pos` from `anchor`: `track` is the bar's own face, child 0 the
// `fill` face `inset` inside it (Image::Mode::Fill, from the left), child 1 the white count
// `labelName` reading `text`.
struct ProgressBar {
  engine::Node* node = nullptr;
  engine::Image* fill = nullptr;
  engine::Text* label = nullptr;
};
ProgressBar BuildProgressBar(engine::Node* parent, const std::string& name, engine::Vec2 anchor,
                             engine::Vec2 pos, engine::Vec2 size, const engine::ShapeStyle& track,
                             const engine::ShapeStyle& fill, float inset,
                             const std::string& labelName, const std::string& text, float fontSize);
// The usual track of a progress bar: dark violet in a white rim `rim` wide.
engine::ShapeStyle BarTrack(float rim);

// The red round "!" that tells a feature has something to collect.
engine::Node* BuildSign(engine::Node* parent, const std::string& name, engine::Vec2 pos);

}  // namespace loom::chrome
