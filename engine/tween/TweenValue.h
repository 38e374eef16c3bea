#pragma once
// Tweens of any value through a getter and a setter: float, Vec2, Vec3, Color or Quat
// (quaternions turn the shortest way).
//
//   engine::TweenValue(label, [this] { return shown_; }, [this](float v) { Show(v); }, 250, 0.9f);
//
// The getter runs once, when the tween starts (after its delay); the setter on every update.
// `target` is the object the tween is made on: once it is destroyed the tween ends without
// calling the setter or any callback, and KillTweens(target) reaches it. It may be null: the
// tween then lives until it ends or is killed by handle, so the setter must stay safe.
// Other parts of the engine build their shortcuts on this (fades, fills, anchored moves).
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
struct TweenTraits;

template <>
struct TweenTraits<float> {
  static constexpr int kDims = 1;
  static constexpr bool kRotation = false;
  static void Pack(float v, float* o) { o[0] = v; }
  static float Unpack(const float* v) { return v[0]; }
};
template <>
struct TweenTraits<Vec2> {
  static constexpr int kDims = 2;
  static constexpr bool kRotation = false;
  static void Pack(Vec2 v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
  }
  static Vec2 Unpack(const float* v) { return {v[0], v[1]}; }
};
template <>
struct TweenTraits<Vec3> {
  static constexpr int kDims = 3;
  static constexpr bool kRotation = false;
  static void Pack(Vec3 v, float* o) {
    o[0] = v.x;
    o[1] = v.y;
    o[2] = v.z;
  }
  static Vec3 Unpack(const float* v) { return {v[0], v[1], v[2]}; }
};
template <>
struct TweenTraits<Color> {
  static constexpr int kDims = 4;
  static constexpr bool kRotation = false;
  static void Pack(Color c, float* o) {
    o[0] = c.r;
    o[1] = c.g;
    o[2] = c.b;
    o[3] = c.a;
  }
  static Color Unpack(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};
template <>
struct TweenTraits<Quat> {
  static constexpr int kDims = 4;
  static constexpr bool kRotation = true;
  static void Pack(Quat q, float* o) {
    o[0] = q.x;
    o[1] = q.y;
    o[2] = q.z;
    o[3] = q.w;
  }
  static Quat Unpack(const float* v) { return {v[0], v[1], v[2], v[3]}; }
};

// The building block: a tween of `dims` packed floats (4 with `rotation`: a quaternion)
// towards `value`.
Tween MakeValueTween(Object* target, int dims, bool rotation, std::function<void(float*)> get,
                     std::function<void(const float*)> set, const float* value, float duration);

// From the getter's value at the start to `end`.
template <class Get, class Set>
Tween TweenValue(Object* target, Get get, Set set, std::decay_t<std::invoke_result_t<Get&>> end,
                 float duration) {
  using T = std::decay_t<std::invoke_result_t<Get&>>;
  using Traits = TweenTraits<T>;
  float packed[4] = {0, 0, 0, 0};
  Traits::Pack(end, packed);
  return MakeValueTween(
      target, Traits::kDims, Traits::kRotation,
      [g = std::move(get)](float* out) mutable { Traits::Pack(g(), out); },
      [s = std::move(set)](const float* v) mutable { s(Traits::Unpack(v)); }, packed, duration);
}

// From `from` to `to`, without a getter.
template <class T, class Set>
Tween TweenBetween(Object* target, T from, std::type_identity_t<T> to, float duration, Set set) {
  return TweenValue(
      target, [from] { return from; }, std::move(set), to, duration);
}

}  // namespace engine
