#pragma once
// Short-hands for building UI trees in code (scene builders, templates, tests).
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/text/TextStyle.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// A UI node placed at `pos` (reference units) from `anchor` of its parent, of `size`.
Node* Rect(const std::string& name, Node* parent, Vec2 anchor, Vec2 pos, Vec2 size);
// A UI node stretched over its whole parent.
Node* Fill(const std::string& name, Node* parent);
// A nine-sliced image of `sprite` on `node`.
Image* NineSliced(Node* node, const SpritePtr& sprite, Color tint = Color::White());
// A text node that does not take taps.
Text* Label(Node* parent, const std::string& name, const std::string& text, float size,
            Color color, Vec2 pos, Vec2 box, FontWeight weight = FontWeight::Bold);
// A stroke around the glyphs and, if asked, a soft drop shadow beneath.
void Outlined(Text* text, Color outline, float width, bool shadow = true);

}  // namespace engine::ui
