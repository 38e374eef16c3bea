#include "engine/ui/SharedTextSize.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void SharedTextSize::Add(Text* text) {
  members_.emplace_back(text);
  seen_.clear();
}

void SharedTextSize::Refresh() {
  // What the fitted sizes depend on: each text, its rect, its size and the digits drawn.
  std::string key;
  for (const Ref<Text>& ref : members_) {
    Text* t = ref.get();
    if (!t) continue;
    const Rect r = t->node()->transformAs<BoxTransform>() ? t->node()->transformAs<BoxTransform>()->rect() : Rect{};
    key += t->text();
    key += '\x1f' + std::to_string(r.width) + 'x' + std::to_string(r.height) + '@' +
           std::to_string(t->fontSize()) + '#' + std::to_string(static_cast<int>(Text::digitZero())) + '\x1e';
  }
  if (key == seen_) return;
  seen_ = std::move(key);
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
