/*
 * Keeps one property's keys in time order, works out its value at a given time and writes such a
 * value to a node. Key, Step and both Eased overloads end in Insert, whose ordering Sample's
 * binary search depends on. Sample touches no node and ignores the component mask; Apply brings
 * the mask in when it merges the value with what the node holds now.
 */
#include "engine/anim/AnimTrack.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"

namespace engine {

namespace {

AnimValue Mix(const AnimValue& a, const AnimValue& b, float t) {
  AnimValue out;
  for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * t;
  return out;
}

// Keeps the current components the mask leaves alone.
AnimValue Masked(AnimValue current, const AnimValue& value, std::uint8_t mask) {
  // Bit i guards component i: with mask 2 only v[1] is taken from the value.
  for (int i = 0; i < 4; ++i)
    if (mask & (1 << i)) current.v[i] = value.v[i];
  return current;
}

}  // namespace

AnimTrack& AnimTrack::Insert(AnimKey k) {
  // The upper bound puts a key after those already at the same time, so equal times keep the order
  // they were added in. Two such keys between others make a jump: the value runs up to the first
  // and leaves from the last.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), k.time,
                             [](float t, const AnimKey& e) { return t < e.time; });
  keys_.insert(it, std::move(k));
  return *this;
}

AnimTrack& AnimTrack::Key(float time, AnimValue value) {
  return Insert({time, value, property_ == AnimProperty::Shown ? AnimKey::Interp::Step
                                                               : AnimKey::Interp::Linear, {}});
}

AnimTrack& AnimTrack::Step(float time, AnimValue value) {
  return Insert({time, value, AnimKey::Interp::Step, {}});
}

AnimTrack& AnimTrack::Eased(float time, AnimValue value, AnimEase ease) {
  // An empty ease falls back to Key, and so does Shown, which Key turns into a step.
  if (property_ == AnimProperty::Shown || !ease) return Key(time, value);
  return Insert({time, value, AnimKey::Interp::Eased, std::move(ease)});
}

AnimTrack& AnimTrack::Eased(float time, AnimValue value, Ease ease) {
  if (ease == Ease::Linear) return Key(time, value);
  return Eased(time, value, [ease](float t) { return EaseValue(ease, t); });
}

AnimValue AnimTrack::Sample(float time) const {
  if (keys_.empty()) return {};
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The returns above leave a time strictly inside the keyed range, so the key found is neither
  // the first nor the end and has one before it.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const AnimKey& e) { return t < e.time; });
  const AnimKey& b = *it;
  const AnimKey& a = *(it - 1);
  float span = b.time - a.time;
  // The later key says how the value arrives at it.
  if (span <= 0 || b.interp == AnimKey::Interp::Step) return a.value;
  // With keys 0 at 1 s and 10 at 3 s, time 1.5 gives u = 0.25 and a linear value of 2.5. Mix does
  // not clamp, so an ease returning 1.1 overshoots to 11.
  float u = (time - a.time) / span;
  if (b.interp == AnimKey::Interp::Eased && b.ease) u = b.ease(u);
  return Mix(a.value, b.value, u);
}

// A false return means nothing was written. The single-number properties read v[0] whatever the
// mask says.
bool AnimTrack::Apply(Node& target, const AnimValue& value) const {
  Transform& tr = target.transform();
  switch (property_) {
    case AnimProperty::LocalPosition:
      tr.SetLocalPosition(Masked(tr.localPosition(), value, mask_).xyz());
      return true;
    case AnimProperty::AnchoredPosition: {
      auto* rt = target.transformAs<BoxTransform>();
      if (!rt) return false;
      rt->SetAnchoredPosition(Masked(rt->anchoredPosition(), value, mask_).xy());
      return true;
    }
    case AnimProperty::Rotation: {
      // Unanimated axes keep their angle; animated ones take the keyed angle as it is, so keys
      // past 360 turn further.
      Vec3 now = mask_ == kAll ? Vec3{} : tr.localAngles();
      tr.SetLocalAngles(Masked(now, value, mask_).xyz());
      return true;
    }
    case AnimProperty::Scale:
      tr.SetLocalScale(Masked(tr.localScale(), value, mask_).xyz());
      return true;
    case AnimProperty::Size: {
      auto* rt = target.transformAs<BoxTransform>();
      if (!rt) return false;
      rt->SetSizeOffset(Masked(rt->sizeOffset(), value, mask_).xy());
      return true;
    }
    case AnimProperty::Color: {
      auto* g = target.Get<Graphic>();
      if (!g) return false;
      g->SetColor(Masked(g->color(), value, mask_).color());
      return true;
    }
    case AnimProperty::Alpha: {
      auto* g = target.Get<Graphic>();
      if (!g) return false;
      g->SetAlpha(value.v[0]);
      return true;
    }
    case AnimProperty::GroupAlpha: {
      auto* g = target.Get<UiGroup>();
      if (!g) return false;
      g->SetAlpha(value.v[0]);
      return true;
    }
    case AnimProperty::FillAmount: {
      auto* img = target.Get<Image>();
      if (!img) return false;
      img->SetFillAmount(value.v[0]);
      return true;
    }
    case AnimProperty::Shown:
      target.SetShown(value.v[0] >= 0.5f);
      return true;
    case AnimProperty::Custom:
      if (!setter_) return false;
      // The setter receives all four components unmasked.
      setter_(target, value);
      return true;
  }
  return false;
}

}  // namespace engine
