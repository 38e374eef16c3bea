/*
 * Checks the label's text each frame and, when it has changed, allows wrapping only if it contains
 * a space.
 */
#include "game/ui/fx/LabelWrap.h"

#include "engine/core/Node.h"
#include "engine/ui/Text.h"

namespace loom {

void LabelWrap::Update() {
  engine::Text* text = node()->Get<engine::Text>();
  // first_ forces one pass even if the first text equals the initial seen_.
  if (!text || (!first_ && text->text() == seen_)) return;
  first_ = false;
  seen_ = text->text();
  const bool severalWords = seen_.find(' ') != std::string::npos;
  if (text->wrap() != severalWords) text->SetWrap(severalWords);
}

}  // namespace loom
