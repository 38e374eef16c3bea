/*
 * Plays the win panel in two stages: a chain of tweens on the first screen, then an animator on
 * the second. The animator stays disabled until the chain ends, and its events come back by name
 * through CallOperation. The star and spin handlers stop it at speed 0 while their own sequence
 * runs, and resumeAnimator lets it go on.
 */
#include "game/ui/gameplay/winAnimation.h"

#include "engine/core/Node.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/ui/fx/scaleAnimation.h"
#include "game/ui/gameplay/GamePlayUI.h"

namespace loom {

using namespace engine;

void winAnimation::Enabled() { Celebrate(); }

void winAnimation::Celebrate() {
  if (screen1) screen1->SetShown(true);
  if (screen2) screen2->SetShown(false);
  if (animator) animator->SetEnabled(false);
  if (awesomeAlpha) awesomeAlpha->SetAlpha(1);
  if (!awesomeText) return;
  BoxTransform* word = awesomeText.get();
  // The scale is read before it is enlarged, as it is the tween's target: a word at scale 1 starts
  // at 5 and lands at 1.
  const Vec3 authored = word->localScale();
  word->SetLocalScale(authored * 5.f);
  // The callbacks fire later, when the panel may be gone, so they hold a Ref and test it before
  // touching members.
  Ref<winAnimation> self(this);
  TweenScale(word, authored, 0.75f).Eased(Ease::OutBack).WhenDone([self] {
    if (!self) return;
    winAnimation& w = *self;
    if (w.trumpet && w.trumpet->node()->childCount() > 1) {
      for (int i = 0; i < 2; ++i)
        if (auto* t = w.trumpet->node()->child(i)->transformAs<BoxTransform>())
          TweenAnchorPosX(t, i == 0 ? 500.f : -500.f, 0.5f).Delayed(1.5f);
    }
    if (w.topFlag) TweenAnchorPosY(w.topFlag.get(), 500.f, 0.5f).Delayed(1.5f);
    if (!w.awesomeAlpha) return;
    // The fade ends 1.5 + 0.61 = 2.11 s after the word lands, just after the trumpets and the flag
    // finish at 2.0 s, so the screens swap once these have left.
    TweenFade(w.awesomeAlpha.get(), 0.f, 0.61f).Delayed(1.5f).WhenDone([self] {
      if (!self) return;
      if (self->screen1) self->screen1->SetShown(false);
      if (self->screen2) self->screen2->SetShown(true);
      if (self->animator) self->animator->SetEnabled(true);
    });
  });
}

void winAnimation::disableStars() {
  if (!starsParent) return;
  for (int i = 0; i < 3 && i < starsParent->childCount(); ++i)
    starsParent->child(i)->transform().SetLocalScale(Vec3::Zero());
}

// Lands one star and calls itself with the next index when the tween ends. Three stars take 3 x
// 0.25 s; index 3, or the first index without a child, ends the chain and restarts the animator.
void winAnimation::LandStar(int index) {
  auto coinCue = [] {
    SFXManager::PlayCue(SoundType::SingleCoin);
  };
  if (!starsParent || index >= 3 || index >= starsParent->childCount()) {
    if (starScaling) starScaling->SetEnabled(true);
    resumeAnimator();
    return;
  }
  Transform* star = &starsParent->child(index)->transform();
  star->SetLocalScale(Vec3{5, 5, 5});
  Ref<winAnimation> self(this);
  TweenScale(star, 1.f, 0.25f).WhenDone([self, index, coinCue] {
    coinCue();
    if (self) self->LandStar(index + 1);
  });
}

void winAnimation::animateStars() {
  // The stop must come before LandStar, which resumes at once when there are no stars; the other
  // way round the animator would stay stopped.
  if (animator) animator->SetSpeed(0);
  LandStar(0);
}

void winAnimation::fillSpinProgressBar() {
  if (animator) animator->SetSpeed(0);
  Ref<winAnimation> self(this);
  auto resume = [self] {
    if (self) self->resumeAnimator();
  };
  if (gameplayUI) gameplayUI->fillSpinProgress(resume);
  else resume();
}

void winAnimation::animateMultiplierNeedle() {
  if (gameplayUI) gameplayUI->animateMultiplierNeedle();
}

void winAnimation::showWinRewards() {
  if (animator) animator->Play("showRewards");
}

void winAnimation::resumeAnimator() {
  if (animator) animator->SetSpeed(1);
}

bool winAnimation::CallOperation(std::string_view name) {
  static constexpr Operation<winAnimation> ops[] = {
      {"disableStars", &winAnimation::disableStars},
      {"animateStars", &winAnimation::animateStars},
      {"fillSpinProgressBar", &winAnimation::fillSpinProgressBar},
      {"animateMultiplierNeedle", &winAnimation::animateMultiplierNeedle},
      {"showWinRewards", &winAnimation::showWinRewards},
      {"resumeAnimator", &winAnimation::resumeAnimator},
  };
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
