/*
 * Forwards every whole-library tween operation to the pool from TweenPool::Get() and keeps no
 * state here, so callers don't need the pool's header.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/tween/TweenPool.h"

namespace engine {

void AdvanceTweens() {
  TweenPool::Get().Advance();
}
void KillAllTweens() {
  TweenPool::Get().KillAll();
}
int KillTweens(const Object* target, bool complete) {
  return TweenPool::Get().KillTarget(target, complete);
}
void PauseTweens(const Object* target) {
  TweenPool::Get().SetPausedTarget(target, true);
}
// Shares SetPausedTarget with PauseTweens; only the flag differs.
void PlayTweens(const Object* target) {
  TweenPool::Get().SetPausedTarget(target, false);
}
bool IsTweening(const Object* target) {
  return TweenPool::Get().HasTarget(target);
}
// Reads a stored counter, with no walk over the tweens.
std::size_t RunningTweenCount() {
  return TweenPool::Get().RunningCount();
}

}  // namespace engine
