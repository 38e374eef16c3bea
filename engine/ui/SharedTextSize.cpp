/*
 * Compares each member text with its record in seen_ and, only when something differs, measures
 * the group through FittedSize and caps each live text at the smallest result.
 */
#include "engine/ui/SharedTextSize.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void SharedTextSize::Add(Text* text) {
  members_.emplace_back(text);
  // Leaves the two lists unequal in size, so the next Refresh measures the whole group again.
  seen_.clear();
}

void SharedTextSize::Refresh() {
  // Runs after every update: compares in place, so a group at rest allocates nothing.
  bool changed = seen_.size() != members_.size();
  if (changed) seen_.assign(members_.size(), Seen{});
  for (std::size_t i = 0; i < members_.size(); ++i) {
    Text* t = members_[i].get();
    // A text that is gone reads as an empty string in a zero rect, so losing a member counts as a
    // change.
    const BoxTransform* box = t ? t->node()->transformAs<BoxTransform>() : nullptr;
    const Rect r = box ? box->rect() : Rect{};
    Seen& seen = seen_[i];
    static const std::string kNone;
    const std::string& text = t ? t->text() : kNone;
    const float size = t ? t->fontSize() : 0;
    if (seen.text == text && seen.width == r.width && seen.height == r.height && seen.size == size &&
        seen.digitZero == Text::digitZero())
      continue;
    seen = Seen{text, r.width, r.height, size, Text::digitZero()};
    changed = true;
  }
  if (!changed) return;
  // Fits of 32, 24 and 40 give 24. If no member has a string this stays 0, which lifts the cap.
  float smallest = 0;
  for (const Ref<Text>& ref : members_)
    if (Text* t = ref.get(); t && !t->text().empty()) {
      const float fitted = t->FittedSize();
      smallest = smallest > 0 ? std::min(smallest, fitted) : fitted;
    }
  size_ = smallest;
  for (const Ref<Text>& ref : members_)
    if (Text* t = ref.get()) t->SetSizeCap(smallest);
}

}  // namespace engine
