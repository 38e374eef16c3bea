#pragma once
// The win panel's celebration: when the panel shows, the celebration word lands, the trumpets
// and the flag leave and the screen fades, then the reward screen takes over and its animator
// plays the reward animation, whose events call the handlers below.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/UiGroup.h"

namespace loom {

class GamePlayUI;
class scaleAnimation;

class winAnimation : public engine::Component {
 public:
  engine::Ref<engine::BoxTransform> trumpet;  // children 0 and 1: the two trumpets
  engine::Ref<engine::BoxTransform> topFlag;
  engine::Ref<engine::BoxTransform> awesomeText;
  engine::Ref<engine::UiGroup> awesomeAlpha;
  engine::Ref<engine::Node> screen1;
  engine::Ref<engine::Node> screen2;
  engine::Ref<engine::Animator> animator;
  engine::Ref<GamePlayUI> gameplayUI;
  engine::Ref<engine::Node> starsParent;  // children 0, 1, 2: the stars
  engine::Ref<scaleAnimation> starScaling;

  // Animation-event handlers of the reward screen's animation.
  void disableStars();
  void animateStars();
  void fillSpinProgressBar();
  void animateMultiplierNeedle();
  void showWinRewards();
  void resumeAnimator();

  bool CallOperation(std::string_view name) override;

 protected:
  void Enabled() override;

 private:
  void Celebrate();
  void LandStar(int index);
};

}  // namespace loom
