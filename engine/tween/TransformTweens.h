#pragma once
// Tween shortcuts on transforms. The transform is the tween's target: KillTweens(transform)
// stops them, and they end silently with its node. A null transform gives an empty handle.
//
// Moves and scales go from the value at the start (after the delay) to the value given;
// per-axis ones change only their axis, so an X and a Y tween can run together.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/tween/ShakeSpread.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

enum class RotateMode : std::uint8_t {
  Shortest,   // the shortest way to the orientation given (at most half a turn)
  FullTurns,  // Euler angles as given, beyond 360 degrees: 0 → 720 turns twice
};

struct PunchSettings {
  int vibrato = 10;      // swings over the whole punch
  float elasticity = 1;  // 0: never swings back past the start; 1: as far back as forth
};

struct ShakeSettings {
  int vibrato = 10;       // random waypoints over the whole shake
  float randomness = 90;  // degrees a swing may turn away from straight back (0 … 180)
  bool snapping = false;  // whole-number values
  bool fadeOut = true;    // swings shrink to nothing by the end
  ShakeSpread mode = ShakeSpread::Wide;
};

// World position.
Tween TweenMove(Transform* t, Vec3 to, float duration);
Tween TweenMoveX(Transform* t, float to, float duration);
Tween TweenMoveY(Transform* t, float to, float duration);
Tween TweenMoveZ(Transform* t, float to, float duration);
// Local position.
Tween TweenLocalMove(Transform* t, Vec3 to, float duration);
Tween TweenLocalMoveX(Transform* t, float to, float duration);
Tween TweenLocalMoveY(Transform* t, float to, float duration);
Tween TweenLocalMoveZ(Transform* t, float to, float duration);
// Local scale.
Tween TweenScale(Transform* t, Vec3 to, float duration);
Tween TweenScale(Transform* t, float uniform, float duration);
Tween TweenScaleX(Transform* t, float to, float duration);
Tween TweenScaleY(Transform* t, float to, float duration);
Tween TweenScaleZ(Transform* t, float to, float duration);
// Rotation to Euler angles in degrees (world / local).
Tween TweenRotate(Transform* t, Vec3 degrees, float duration,
                  RotateMode mode = RotateMode::Shortest);
Tween TweenLocalRotate(Transform* t, Vec3 degrees, float duration,
                       RotateMode mode = RotateMode::Shortest);

// Punches: swings of `punch` around the start that settle back on it. Position and scale are
// local; rotation turns about the transform's own axes (degrees).
Tween TweenPunchMove(Transform* t, Vec3 punch, float duration, PunchSettings s = {});
Tween TweenPunchScale(Transform* t, Vec3 punch, float duration, PunchSettings s = {});
Tween TweenPunchRotate(Transform* t, Vec3 punch, float duration, PunchSettings s = {});

// Shakes: random swings up to `strength` around the start, ending on it. A number strength
// shakes every axis; a vector one only the axes it names. Random draws come from
// engine::Random, when the shake starts.
Tween TweenShakeMove(Transform* t, float duration, Vec3 strength, ShakeSettings s = {});
Tween TweenShakeMove(Transform* t, float duration, float strength, ShakeSettings s = {});
Tween TweenShakeRotate(Transform* t, float duration, Vec3 strength, ShakeSettings s = {});
Tween TweenShakeRotate(Transform* t, float duration, float strength, ShakeSettings s = {});
Tween TweenShakeScale(Transform* t, float duration, Vec3 strength, ShakeSettings s = {});
Tween TweenShakeScale(Transform* t, float duration, float strength, ShakeSettings s = {});

}  // namespace engine
