#pragma once
// Developer check of the translations' placeholder formatting: logs "I am {0} " filled in.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace loom {

class testing : public engine::Component {
 public:
  engine::Ref<engine::Text> tex;  // not read

  void joinArguments();

  bool CallOperation(std::string_view name) override;
};

}  // namespace loom
