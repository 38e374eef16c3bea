#pragma once
// Keeps a label's words whole: a label of several words wraps between them, a single word
// stays on one line and shrinks instead of being broken in two. Follows every new text.
#include <string>

#include "engine/core/Component.h"

namespace loom {

class LabelWrap : public engine::Component {
 protected:
  void Update() override;

 private:
  std::string seen_;
  bool first_ = true;
};

}  // namespace loom
