/*
 * Builds UI nodes and components in one call each: Label places its node through Rect, while
 * NineSliced and Outlined add components to a node that already exists.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/ui/Outline.h"
#include "engine/ui/Shadow.h"

namespace engine::ui {

Node* Rect(const std::string& name, Node* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  Node* n = Node::CreateWith<BoxTransform>(name, parent);
  n->transformAs<BoxTransform>()->Place(anchor, pos, size);
  return n;
}

Node* Fill(const std::string& name, Node* parent) {
  Node* n = Node::CreateWith<BoxTransform>(name, parent);
  n->transformAs<BoxTransform>()->Stretch();
  return n;
}

Image* NineSliced(Node* node, const SpritePtr& sprite, Color tint) {
  auto* img = node->Add<Image>();
  img->SetSprite(sprite);
  img->SetMode(Image::Mode::NineSlice);
  img->SetColor(tint);
  return img;
}

Text* Label(Node* parent, const std::string& name, const std::string& s, float size, Color color,
            Vec2 pos, Vec2 box, FontWeight weight) {
  Node* n = Rect(name, parent, {0.5f, 0.5f}, pos, box);
  auto* t = n->Add<Text>();
  t->SetText(s);
  t->SetFontSize(size);
  t->SetFontWeight(weight);
  t->SetColor(color);
  // Lets a tap reach what lies beneath, such as a button the label sits on.
  t->SetTakesTaps(false);
  return t;
}

void Outlined(Text* t, Color outline, float width, bool shadow) {
  auto* o = t->node()->Add<Outline>();
  o->SetColor(outline);
  // Text strokes its glyphs by the larger absolute offset, so both axes carry the width.
  o->SetOffset({width, -width});
  if (shadow) {
    auto* s = t->node()->Add<Shadow>();
    s->SetColor(outline.WithAlpha(0.55f));
    // Straight down by 1.6 times the stroke, so it reaches past the outline: width 2 gives (0,
    // -3.2).
    s->SetOffset({0, -width * 1.6f});
  }
}

}  // namespace engine::ui
