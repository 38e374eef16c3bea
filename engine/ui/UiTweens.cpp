/*
 * Builds tweens for UI elements by giving TweenValue the element, a getter, a setter, the target
 * and the duration. The lambdas hold the element as a raw pointer, so they rely on the tween
 * ending with the element passed as first argument. A null element returns an empty handle before
 * any lambda is made.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TweenValue.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"

namespace engine {

Tween TweenAnchorPos(BoxTransform* rt, Vec2 to, float duration) {
  if (!rt) return Tween{};
  return TweenValue(
      rt, [rt] { return rt->anchoredPosition(); }, [rt](Vec2 v) { rt->SetAnchoredPosition(v); }, to,
      duration);
}

Tween TweenAnchorPosX(BoxTransform* rt, float to, float duration) {
  if (!rt) return Tween{};
  return TweenValue(
      rt, [rt] { return rt->anchoredPosition().x; },
      [rt](float x) { rt->SetAnchoredPosition({x, rt->anchoredPosition().y}); }, to, duration);
}

Tween TweenAnchorPosY(BoxTransform* rt, float to, float duration) {
  if (!rt) return Tween{};
  return TweenValue(
      rt, [rt] { return rt->anchoredPosition().y; },
      [rt](float y) { rt->SetAnchoredPosition({rt->anchoredPosition().x, y}); }, to, duration);
}

Tween TweenSize(BoxTransform* rt, Vec2 to, float duration) {
  if (!rt) return Tween{};
  return TweenValue(
      rt, [rt] { return rt->sizeOffset(); }, [rt](Vec2 v) { rt->SetSizeOffset(v); }, to, duration);
}

Tween TweenFade(Graphic* g, float alpha, float duration) {
  if (!g) return Tween{};
  return TweenValue(
      g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

Tween TweenFade(UiGroup* group, float alpha, float duration) {
  if (!group) return Tween{};
  return TweenValue(
      group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
      duration);
}

Tween TweenColor(Graphic* g, Color to, float duration) {
  if (!g) return Tween{};
  return TweenValue(
      g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, to, duration);
}

// The target is passed on as given; nothing here limits it to a range.
Tween TweenFill(Image* image, float to, float duration) {
  if (!image) return Tween{};
  return TweenValue(
      image, [image] { return image->fillAmount(); }, [image](float f) { image->SetFillAmount(f); },
      to, duration);
}

}  // namespace engine
