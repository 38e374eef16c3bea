#include "game/ui/fx/boxAnimation.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace loom {

void boxAnimation::showRewards() {
  if (engine::Node* parent = rewardParent) {
    engine::Transform* t = &parent->transform();
    // A second call during the pop must not take the half-grown scale as the one to reach.
    if (pop_.IsAlive()) pop_.Kill(true);
    engine::Vec3 full = t->localScale();
    parent->SetShown(true);
    t->SetLocalScale(engine::Vec3::Zero());
    pop_ = engine::TweenScale(t, full, 0.5f).Eased(engine::Ease::OutBack);
  } else {
    engine::Log::Warning("boxAnimation: rewardParent is not set on '" + node()->name() + "'");
  }
  if (engine::Node* b = rewardBtn) b->SetShown(true);
  if (engine::Node* b = reward2xBtn) b->SetShown(true);
}

bool boxAnimation::CallOperation(std::string_view name) {
  static constexpr engine::Operation<boxAnimation> ops[] = {{"showRewards", &boxAnimation::showRewards}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
