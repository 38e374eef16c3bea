#pragma once
// Texts that stand side by side in one size: each would shrink to fit its own rect, and the
// group lowers them all to the smallest of those sizes, so a row of button names never reads in
// three sizes. It follows new strings, rects and sizes (a change of language) from its update.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Text;

class SharedTextSize : public Component {
 public:
  void Add(Text* text);
  const std::vector<Ref<Text>>& members() const { return members_; }
  // The size the group holds its texts at (0 before it first looked).
  float size() const { return size_; }
  // Looks at once (the group does so by itself after each update).
  void Refresh();

 protected:
  void AfterUpdate() override { Refresh(); }

 private:
  // What a member's fitted size depends on, as last worked out.
  struct Seen {
    std::string text;
    float width = 0, height = 0, size = 0;
    char32_t digitZero = 0;
  };
  std::vector<Ref<Text>> members_;
  std::vector<Seen> seen_;  // one per member; empty: not worked out yet
  float size_ = 0;
};

}  // namespace engine
