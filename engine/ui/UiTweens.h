#pragma once
// Tween shortcuts for UI elements, made on the element itself: KillTweens(element) stops them
// and they end silently with it. Each goes from the value at its start (after the delay) to the
// value given; per-axis moves change only their axis. A null element gives an empty handle.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class UiGroup;
class Graphic;
class Image;
class BoxTransform;

// Anchored position (the game's reference units).
Tween TweenAnchorPos(BoxTransform* rt, Vec2 to, float duration);
Tween TweenAnchorPosX(BoxTransform* rt, float to, float duration);
Tween TweenAnchorPosY(BoxTransform* rt, float to, float duration);
// Size delta (the size itself for fixed-size elements).
Tween TweenSize(BoxTransform* rt, Vec2 to, float duration);
// Alpha of an image or text, of a whole group.
Tween TweenFade(Graphic* g, float alpha, float duration);
Tween TweenFade(UiGroup* group, float alpha, float duration);
Tween TweenColor(Graphic* g, Color to, float duration);
Tween TweenFill(Image* image, float to, float duration);

}  // namespace engine
