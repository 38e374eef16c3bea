/*
 * Each showing puts the element in a starting pose and runs two tweens, one for position and one
 * for size, back to a stored rest pose. That rest is captured at creation, so an element moved
 * later needs its new rest stored too, or the flight returns to the old place. Hiding stops the
 * tweens and restores the rest.
 */
#include "game/ui/fx/CloseUpFlight.h"

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/UiTweens.h"

namespace loom {

using engine::BoxTransform;
using engine::Rect;
using engine::Vec2;

namespace {
// A pop with no rectangle to start from starts at this share of the rest size.
constexpr float kPopFrom = 0.3f;
}  // namespace

void CloseUpFlight::SetRest(Vec2 position, Vec2 size) {
  restPosition = position;
  restSize = size;
}

void CloseUpFlight::Created() {
  if (auto* rt = node()->transformAs<BoxTransform>()) SetRest(rt->anchoredPosition(), rt->size());
}

// With a rest 200 units wide shown 400 pixels wide, k is 2: a 100 by 100 pixel start becomes 50 by
// 50 units, and a centre 60 pixels to the right shifts the position by 30.
void CloseUpFlight::StartPose(Rect fromScreen, Rect restOnScreen, Vec2 restPosition, Vec2 restSize,
                              Vec2& position, Vec2& size) {
  // Screen pixels per unit of the element's own space (the canvas and its fits scale both).
  const float k = restSize.x > 0 && restOnScreen.width > 0 ? restOnScreen.width / restSize.x : 1.f;
  const Vec2 shift = fromScreen.center() - restOnScreen.center();
  position = restPosition + Vec2{shift.x / k, shift.y / k};
  size = Vec2{fromScreen.width / k, fromScreen.height / k};
}

void CloseUpFlight::Enabled() {
  auto* rt = node()->transformAs<BoxTransform>();
  if (!rt) return;
  engine::KillTweens(rt);
  // The rest pose goes on first because ScreenBounds is read below as the rest's screen rectangle;
  // a leftover pose would skew the scale and shift.
  rt->SetAnchoredPosition(restPosition);
  rt->SetSize(restSize);
  Vec2 position = restPosition, size = restSize * kPopFrom;
  if (std::optional<Rect> start = from ? from() : std::nullopt; start && start->width > 0 && start->height > 0)
    StartPose(*start, rt->ScreenBounds(), restPosition, restSize, position, size);
  rt->SetAnchoredPosition(position);
  rt->SetSize(size);
  engine::TweenAnchorPos(rt, restPosition, seconds).Eased(engine::Ease::OutCubic).Delayed(delay);
  engine::TweenSize(rt, restSize, seconds).Eased(engine::Ease::OutBack).Delayed(delay);
}

void CloseUpFlight::Disabled() {
  if (auto* rt = node()->transformAs<BoxTransform>()) {
    engine::KillTweens(rt);
    rt->SetAnchoredPosition(restPosition);
    rt->SetSize(restSize);
  }
}

void CloseUpFlight::Destroyed() {
  if (auto* rt = node()->transformAs<BoxTransform>()) engine::KillTweens(rt);
}

}  // namespace loom
