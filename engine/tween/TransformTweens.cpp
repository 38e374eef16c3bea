/*
 * Creates pool tweens that animate a transform's position, scale or rotation. The public functions
 * only choose a channel, an axis and a shape; the helpers above them fill in the pool record
 * through Make. Nothing is read from the transform here: the pool takes the start values when the
 * tween starts, after its delay. That is why the record keeps the given value apart from start and
 * end, and options such as Relative can still be applied to the returned handle.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPool.h"

namespace engine {
namespace {

// Creates the record and stores the given value. The handle goes out through `out` and the record
// is returned, so that callers can add settings for their shape. With a null transform it returns
// null and leaves `out` as the empty handle it was. An `axis` of -1 means the whole value.
TweenData* Make(Transform* t, TweenShape shape, TweenChannel channel, int dims, int axis,
                Vec3 value, float duration, Tween& out) {
  if (!t) {
    Log::Warning("Tween on a null transform ignored");
    return nullptr;
  }
  auto& pool = TweenPool::Get();
  TweenId id = pool.Create(t, shape, channel, dims, duration);
  TweenData& d = pool.At(id.index);
  d.axis = static_cast<std::int8_t>(axis);
  d.given[0] = value.x;
  d.given[1] = value.y;
  d.given[2] = value.z;
  out = Tween(id);
  return &d;
}

Tween Vector(Transform* t, TweenChannel channel, Vec3 to, float duration) {
  Tween out;
  Make(t, TweenShape::Lerp, channel, 3, -1, to, duration, out);
  return out;
}

Tween OneAxis(Transform* t, TweenChannel channel, int axis, float to, float duration) {
  Tween out;
  // The target goes in the first slot whichever axis is meant: the pool moves the chosen component
  // to slot 0 when reading and puts slot 0 back into that axis when writing.
  Make(t, TweenShape::Lerp, channel, 1, axis, {to, 0, 0}, duration, out);
  return out;
}

Tween Rotate(Transform* t, bool local, Vec3 degrees, float duration, RotateMode mode) {
  Tween out;
  // Angles are interpolated as plain numbers here, so going from 0 to 720 passes 360 halfway. As a
  // quaternion 720 is the same orientation as 0, and the turns would be lost.
  if (mode == RotateMode::FullTurns) {
    Make(t, TweenShape::Lerp, local ? TweenChannel::LocalEulerAngles : TweenChannel::EulerAngles, 3,
         -1, degrees, duration, out);
    return out;
  }
  TweenData* d =
      Make(t, TweenShape::Slerp, local ? TweenChannel::LocalRotation : TweenChannel::Rotation, 4,
           -1, {}, duration, out);
  // Make can store only three components, so the four of the quaternion are written over them
  // afterwards. The tween has not started yet, so nothing has used the zeros in between.
  if (d) {
    Quat q = Quat::FromAngles(degrees);
    d->given[0] = q.x;
    d->given[1] = q.y;
    d->given[2] = q.z;
    d->given[3] = q.w;
  }
  return out;
}

// For rotation the start is a quaternion, hence 4 dims, while `punch` stays three angles in
// degrees. The pool turns each offset into a rotation and applies it on top of the start.
Tween Punch(Transform* t, TweenChannel channel, Vec3 punch, float duration, PunchSettings s) {
  Tween out;
  if (TweenData* d =
          Make(t, TweenShape::Punch, channel, channel == TweenChannel::LocalRotation ? 4 : 3, -1,
               punch, duration, out)) {
    // Stored as given: the pool treats values below 1 as one swing.
    d->vibrato = s.vibrato;
    // Scales only the backward swings, so 0 removes them and 1 leaves them at full size.
    d->elasticity = Clamp01(s.elasticity);
  }
  return out;
}

// Stores the settings only; the waypoints are drawn when the tween starts. A strength component of
// 0 keeps that axis still.
Tween Shake(Transform* t, TweenChannel channel, float duration, Vec3 strength, ShakeSettings s) {
  Tween out;
  if (TweenData* d =
          Make(t, TweenShape::Shake, channel, channel == TweenChannel::LocalRotation ? 4 : 3, -1,
               strength, duration, out)) {
    d->vibrato = s.vibrato;
    // Steady mode later uses a quarter of this, so 90 allows turns of 22.5 degrees.
    d->randomness = std::clamp(s.randomness, 0.0f, 180.0f);
    d->snapped = s.snapping;
    d->fadeOut = s.fadeOut;
    d->randomnessMode = s.mode;
  }
  return out;
}

}  // namespace

Tween TweenMove(Transform* t, Vec3 to, float d) {
  return Vector(t, TweenChannel::Position, to, d);
}
// When writing, the pool reads the current position and replaces one component, so tweens on
// different axes do not undo each other.
Tween TweenMoveX(Transform* t, float to, float d) {
  return OneAxis(t, TweenChannel::Position, 0, to, d);
}
Tween TweenMoveY(Transform* t, float to, float d) {
  return OneAxis(t, TweenChannel::Position, 1, to, d);
}
Tween TweenMoveZ(Transform* t, float to, float d) {
  return OneAxis(t, TweenChannel::Position, 2, to, d);
}

Tween TweenLocalMove(Transform* t, Vec3 to, float d) {
  return Vector(t, TweenChannel::LocalPosition, to, d);
}
Tween TweenLocalMoveX(Transform* t, float to, float d) {
  return OneAxis(t, TweenChannel::LocalPosition, 0, to, d);
}
Tween TweenLocalMoveY(Transform* t, float to, float d) {
  return OneAxis(t, TweenChannel::LocalPosition, 1, to, d);
}
Tween TweenLocalMoveZ(Transform* t, float to, float d) {
  return OneAxis(t, TweenChannel::LocalPosition, 2, to, d);
}

Tween TweenScale(Transform* t, Vec3 to, float d) {
  return Vector(t, TweenChannel::LocalScale, to, d);
}
Tween TweenScale(Transform* t, float uniform, float d) {
  return Vector(t, TweenChannel::LocalScale, {uniform, uniform, uniform}, d);
}
Tween TweenScaleX(Transform* t, float to, float d) {
  return OneAxis(t, TweenChannel::LocalScale, 0, to, d);
}
Tween TweenScaleY(Transform* t, float to, float d) {
  return OneAxis(t, TweenChannel::LocalScale, 1, to, d);
}
Tween TweenScaleZ(Transform* t, float to, float d) {
  return OneAxis(t, TweenChannel::LocalScale, 2, to, d);
}

// World and local rotation differ only in the channel that Rotate picks from the flag.
Tween TweenRotate(Transform* t, Vec3 degrees, float d, RotateMode mode) {
  return Rotate(t, false, degrees, d, mode);
}
Tween TweenLocalRotate(Transform* t, Vec3 degrees, float d, RotateMode mode) {
  return Rotate(t, true, degrees, d, mode);
}

Tween TweenPunchMove(Transform* t, Vec3 punch, float d, PunchSettings s) {
  return Punch(t, TweenChannel::LocalPosition, punch, d, s);
}
Tween TweenPunchScale(Transform* t, Vec3 punch, float d, PunchSettings s) {
  return Punch(t, TweenChannel::LocalScale, punch, d, s);
}
// The offset multiplies the start rotation from the right, so the swing is about the transform's
// own axes.
Tween TweenPunchRotate(Transform* t, Vec3 punch, float d, PunchSettings s) {
  return Punch(t, TweenChannel::LocalRotation, punch, d, s);
}

Tween TweenShakeMove(Transform* t, float d, Vec3 strength, ShakeSettings s) {
  return Shake(t, TweenChannel::LocalPosition, d, strength, s);
}
// Equal strength on the three axes lets the swings point in any direction in space.
Tween TweenShakeMove(Transform* t, float d, float strength, ShakeSettings s) {
  return Shake(t, TweenChannel::LocalPosition, d, {strength, strength, strength}, s);
}
Tween TweenShakeRotate(Transform* t, float d, Vec3 strength, ShakeSettings s) {
  return Shake(t, TweenChannel::LocalRotation, d, strength, s);
}
Tween TweenShakeRotate(Transform* t, float d, float strength, ShakeSettings s) {
  return Shake(t, TweenChannel::LocalRotation, d, {strength, strength, strength}, s);
}
Tween TweenShakeScale(Transform* t, float d, Vec3 strength, ShakeSettings s) {
  return Shake(t, TweenChannel::LocalScale, d, strength, s);
}
Tween TweenShakeScale(Transform* t, float d, float strength, ShakeSettings s) {
  return Shake(t, TweenChannel::LocalScale, d, {strength, strength, strength}, s);
}

}  // namespace engine
