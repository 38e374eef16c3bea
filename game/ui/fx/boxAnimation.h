#pragma once
// The reward box's pop: showRewards() (called by a button or an animation event) shows the
// rewards with a springy scale-in and both claim buttons at once.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

namespace loom {

class boxAnimation : public engine::Component {
 public:
  engine::Ref<engine::Node> rewardParent;
  engine::Ref<engine::Node> rewardBtn;
  engine::Ref<engine::Node> reward2xBtn;

  void showRewards();

  bool CallOperation(std::string_view name) override;

 private:
  engine::TweenHandle pop_;
};

}  // namespace loom
