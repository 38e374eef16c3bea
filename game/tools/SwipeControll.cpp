/*
 * Stores no velocity: each frame derives the motion again from the two recorded pointer positions.
 */
#include "game/tools/SwipeControll.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace loom {

void SwipeControll::Update() {
  using engine::Input;
  using engine::Vec3;
  // Press is handled before release, so a tap that falls within one frame still ends as released.
  if (Input::Pressed()) {
    const engine::Vec2 p = Input::pointerPosition();
    firstPressPos = {p.x, p.y, 0};
    released_ = false;
  }
  if (Input::Released()) {
    const engine::Vec2 p = Input::pointerPosition();
    secondPressPos = {p.x, p.y, 0};
    released_ = true;
  }
  // While a press is held, its release is still to come: the old release is no swipe.
  if (!released_) return;
  engine::Transform& t = node()->transform();
  const float step = kSpeed * engine::Time::delta();
  auto move = [&](Vec3 direction) {
    t.SetPosition(t.position() + direction * step);
    Vec3 p = t.position();
    t.SetPosition({p.x, p.y, kDepth});
  };
  // The axes are tested separately, so a swipe from (100, 100) to (400, 350) moves the node left
  // and down at once; a difference of exactly 200 does nothing.
  if (secondPressPos.x - firstPressPos.x > kThreshold) move({-1, 0, 0});
  if (firstPressPos.x - secondPressPos.x > kThreshold) move({1, 0, 0});
  if (secondPressPos.y - firstPressPos.y > kThreshold) move({0, -1, 0});
  if (firstPressPos.y - secondPressPos.y > kThreshold) move({0, 1, 0});
}

}  // namespace loom
