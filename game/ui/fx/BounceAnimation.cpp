/*
 * Starts an endless scale tween after a delay and keeps its handle, so that Destroyed can end it.
 */
#include "game/ui/fx/BounceAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace loom {

void BounceAnimation::Started() { CallLater("ScaleUpandback", 1.4f); }

void BounceAnimation::ScaleUpandback() {
  // A repeated call replaces the running bounce instead of adding a second tween on the same
  // scale.
  bounce_.Kill();
  bounce_ = engine::TweenScale(&transform(), 1.1f, 1.2f).Looping(-1, engine::LoopMode::Repeat);
}

void BounceAnimation::Destroyed() { bounce_.Kill(); }

bool BounceAnimation::CallOperation(std::string_view name) {
  static constexpr engine::Operation<BounceAnimation> ops[] = {
      {"ScaleUpandback", &BounceAnimation::ScaleUpandback}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
