/*
 * Raises the click event and eases a tint and a press scale towards the look the current state
 * asks for. Pointer callbacks change the pressed flag or call Press; Update then runs ApplyLook,
 * which picks the goal, advances the fade and writes to the graphic and the transform. Enabled and
 * Disabled run the same step with the fade skipped.
 */
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable_ && IsUpdating() && UiGroup::InteractableAt(node());
}

Graphic* Button::tintTarget() const {
  if (target_) return target_.get();
  return node()->Get<Graphic>();
}

void Button::SetTintTarget(Graphic* g) { target_ = g; }

bool Button::Press() {
  if (!IsInteractable()) return false;
  clicked_.Raise();
  return true;
}

void Button::PointerPressed(const PointerEvent&) {
  if (IsInteractable()) pressed_ = true;
}

void Button::PointerReleased(const PointerEvent&) { pressed_ = false; }

void Button::Tapped(const PointerEvent&) { Press(); }

void Button::Enabled() { ApplyLook(true); }

void Button::Disabled() {
  pressed_ = false;
  ApplyLook(true);
}

void Button::Update() { ApplyLook(false); }

void Button::ApplyLook(bool instant) {
  bool can = IsInteractable();
  // Losing interactability during a press drops the hold, so the button does not come back looking
  // pressed.
  if (!can) pressed_ = false;
  Color goal = !can ? looks_.disabled : pressed_ ? looks_.pressed : looks_.normal;
  float goalScale = pressed_ ? looks_.pressedScale : 1.f;
  if (!(goal == goalTint_) || goalScale != goalScale_) {
    // Starting from the look shown now, not from the old goal, keeps a release in mid-fade from
    // jumping.
    fromTint_ = tint_;
    fromScale_ = scale_;
    goalTint_ = goal;
    goalScale_ = goalScale;
    progress_ = 0;
  }
  if (progress_ >= 1 && tint_ == goalTint_ && scale_ == goalScale_) return;
  if (instant || looks_.fadeSeconds <= 0) progress_ = 1;
  else progress_ = std::min(1.f, progress_ + Time::realDelta() / looks_.fadeSeconds);
  // Smoothstep: a quarter of the way through, k is 0.0625 * 2.5, about 0.16.
  float k = progress_ * progress_ * (3 - 2 * progress_);
  tint_ = progress_ >= 1 ? goalTint_ : Lerp(fromTint_, goalTint_, k);
  if (Graphic* g = tintTarget()) g->SetTint(tint_);
  float next = progress_ >= 1 ? goalScale_ : Lerp(fromScale_, goalScale_, k);
  if (next != scale_) {
    // Only the press factor is ours: whatever else scaled the node is kept.
    Vec3 now = transform().localScale();
    // Dividing out the factor applied last time recovers the outside scale: 1.88 at factor 0.94
    // gives 2, so a release writes 2. A factor of zero cannot be divided out, so the scale is
    // taken as it is.
    Vec3 base = scale_ != 0 ? now * (1 / scale_) : now;
    scale_ = next;
    transform().SetLocalScale(base * scale_);
  }
}

}  // namespace engine
