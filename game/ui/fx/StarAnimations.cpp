#include "game/ui/fx/StarAnimations.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace loom {

void StarAnimations::Started() {
  image = node()->Get<engine::Image>();
  childRect = node()->transformAs<engine::BoxTransform>();
  engine::Node* parent = node()->parent();
  parentRect = parent ? parent->transformAs<engine::BoxTransform>() : nullptr;
  if (!childRect || !parentRect) {
    engine::Log::Warning("StarAnimations: '" + node()->name() + "' needs a UI element under a UI parent");
    return;
  }
  // The area in the parent's space where the whole star stays inside the parent. A star
  // bigger than its parent gets min above max; the draws then land between the two bounds.
  engine::Rect p = parentRect->rect();
  engine::Rect c = childRect->rect();
  minX = p.x + c.width / 2;
  maxX = p.x + p.width - c.width / 2;
  minY = p.y + c.height / 2;
  maxY = p.y + p.height - c.height / 2;
  PlaceRandomly();
  Cycle();
}

void StarAnimations::PlaceRandomly() {
  engine::BoxTransform* rt = childRect;
  if (!rt) return;
  engine::Vec3 pos = rt->localPosition();
  pos.x = engine::Random::Range(minX, maxX);
  pos.y = engine::Random::Range(minY, maxY);
  rt->SetLocalPosition(pos);
}

void StarAnimations::Cycle() {
  float d = engine::Random::Range(0.5f, 2.f);
  float delay = engine::Random::Range(0.7f, 1.f);
  auto seq = engine::Sequence::Create(this);
  seq.ThenWait(delay);
  if (engine::Image* img = image) seq.Then(engine::TweenFade(img, 1, d)).Then(engine::TweenFade(img, 0, d));
  else seq.ThenWait(2 * d);
  seq.ThenCall([this] {
    PlaceRandomly();
    Cycle();
  });
  cycle_ = seq;
}

void StarAnimations::Destroyed() { cycle_.Kill(); }

}  // namespace loom
