/*
 * Plays a dip and a shake on btnImg at each showing, measured from an anchored position that is
 * read once and put back on every hide.
 */
#include "game/ui/fx/pressAnimation.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace loom {

// Both Started() and Enabled() call this. The flag keeps the first reading, so a later showing
// can't take a displaced position as the rest.
void pressAnimation::CaptureAnchor() {
  if (captured_ || !btnImg) return;
  engine::Vec2 p = btnImg->anchoredPosition();
  anchorPos = {p.x, p.y, 0};
  captured_ = true;
}

void pressAnimation::Started() { CaptureAnchor(); }

void pressAnimation::Enabled() {
  engine::BoxTransform* rt = btnImg;
  if (!rt) return;
  CaptureAnchor();
  // A showing that follows another without a hide between must not run two sequences on one
  // element.
  press_.Kill();
  engine::ShakeSettings shake;
  shake.vibrato = 10;
  shake.randomness = 90;
  shake.snapping = false;
  shake.fadeOut = true;
  shake.mode = engine::ShakeSpread::Wide;
  // A flat element: shake x and y only.
  press_ = engine::Sequence::Create(rt)
               .Then(engine::TweenAnchorPosY(rt, anchorPos.y - 15, downTime).Eased(engine::Ease::Linear))
               .Then(engine::TweenAnchorPosY(rt, anchorPos.y, downTime).Eased(engine::Ease::Linear))
               .Then(engine::TweenShakeMove(rt, upTime, engine::Vec3{5, 5, 0}, shake));
}

void pressAnimation::Stop() {
  press_.Kill();
  if (engine::BoxTransform* rt = btnImg) engine::KillTweens(rt);
}

// A press cut short by a hide puts the element back where it rests.
void pressAnimation::Disabled() {
  Stop();
  if (engine::BoxTransform* rt = btnImg; rt && captured_) rt->SetAnchoredPosition(anchorPos.xy());
}

void pressAnimation::Destroyed() { Stop(); }

}  // namespace loom
