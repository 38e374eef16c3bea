#include "engine/tween/TweenSystem.h"

namespace engine {
void AdvanceTweens() {}
void KillAllTweens() {}
}  // namespace engine
