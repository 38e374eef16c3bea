#pragma once
// One animated value of a clip: a property of the node at a relative child path ("" for the
// animated node itself, "Panel/Title" for a grandchild), keyed over time. Each key says how the
// value arrives at it from the key before: linearly, along an ease, or as a step (the earlier
// value holds until the key's time; activation always steps).
// Vector properties can be limited to some components (animate only the anchored y).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class Node;

enum class AnimProperty : std::uint8_t {
  LocalPosition,     // 3: local position
  AnchoredPosition,  // 2: a UI rect's anchored position
  Rotation,          // 3: local Euler angles in degrees (keys may go past 360 for full turns)
  Scale,             // 3: local scale
  Size,              // 2: a UI rect's size delta
  Color,             // 4: the colour of the node's image or text
  Alpha,             // 1: the alpha of the node's image or text
  GroupAlpha,        // 1: the node's canvas group alpha
  FillAmount,        // 1: the node's image fill amount
  Shown,             // 1: the node's shown flag (≥ 0.5 shows it); always steps
  Custom             // any value, through a setter
};

// Up to four components: x y z w, or r g b a.
struct AnimValue {
  float v[4] = {0, 0, 0, 0};
  AnimValue() = default;
  AnimValue(float x) : v{x, 0, 0, 0} {}
  AnimValue(double x) : v{static_cast<float>(x), 0, 0, 0} {}
  AnimValue(int x) : v{static_cast<float>(x), 0, 0, 0} {}
  AnimValue(bool on) : v{on ? 1.f : 0.f, 0, 0, 0} {}
  AnimValue(Vec2 p) : v{p.x, p.y, 0, 0} {}
  AnimValue(Vec3 p) : v{p.x, p.y, p.z, 0} {}
  AnimValue(Color c) : v{c.r, c.g, c.b, c.a} {}
  Vec2 xy() const { return {v[0], v[1]}; }
  Vec3 xyz() const { return {v[0], v[1], v[2]}; }
  Color color() const { return {v[0], v[1], v[2], v[3]}; }
  bool operator==(const AnimValue&) const = default;
};

using AnimEase = EaseFunction;

struct AnimKey {
  enum class Interp : std::uint8_t { Linear, Step, Eased };
  float time = 0;
  AnimValue value;
  Interp interp = Interp::Linear;
  AnimEase ease;  // for Eased: maps 0..1 to 0..1 (any tween ease), into this key
};

class AnimTrack {
 public:
  static constexpr std::uint8_t kX = 1, kY = 2, kZ = 4, kW = 8, kAll = 15;
  using Setter = std::function<void(Node&, const AnimValue&)>;

  AnimTrack(std::string path, AnimProperty property) : path_(std::move(path)), property_(property) {}

  // Keys may be added in any order; they are kept sorted by time.
  AnimTrack& Key(float time, AnimValue value);
  AnimTrack& Step(float time, AnimValue value);
  AnimTrack& Eased(float time, AnimValue value, AnimEase ease);
  AnimTrack& Eased(float time, AnimValue value, Ease ease);
  // Only these components are written (kX | kY ...).
  AnimTrack& Only(std::uint8_t mask) { mask_ = mask; return *this; }
  AnimTrack& SetSetter(Setter setter) { setter_ = std::move(setter); return *this; }

  const std::string& path() const { return path_; }
  AnimProperty property() const { return property_; }
  std::uint8_t mask() const { return mask_; }
  const std::vector<AnimKey>& keys() const { return keys_; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  AnimValue Sample(float time) const;
  // Writes `value` to the property of `target`; false when the node lacks the component.
  bool Apply(Node& target, const AnimValue& value) const;

 private:
  AnimTrack& Insert(AnimKey k);
  std::string path_;
  AnimProperty property_;
  std::uint8_t mask_ = kAll;
  std::vector<AnimKey> keys_;
  Setter setter_;
};

}  // namespace engine
