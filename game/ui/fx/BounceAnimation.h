#pragma once
// An attention bounce: 1.4 s after it starts the element swells to 1.1 over 1.2 s, again and
// again.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace loom {

class BounceAnimation : public engine::Component {
 public:
  void ScaleUpandback();

  bool CallOperation(std::string_view name) override;

 protected:
  void Started() override;
  void Destroyed() override;

 private:
  engine::TweenHandle bounce_;
};

}  // namespace loom
