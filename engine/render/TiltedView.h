#pragma once
// A camera looking down at the world's x–z ground plane from the front (from +z towards −z),
// tilted below the horizon, so the ground reads as a table top and an upright picture (in an
// x–y plane) stands above it. Orthographic, so a depth on the ground is foreshortened on screen
// by sin(tilt) and an upright picture's height by cos(tilt). The tilt, the distance and the
// size are the caller's.
#include "engine/core/Math.h"

namespace engine {

class Camera;

struct TiltedView {
  float tilt = 45;      // degrees below the horizon
  float distance = 20;  // from the camera to the point it looks at
  float size = 5;       // the camera's half height, world units

  // Turns the camera's node to the tilt and places it so that `target` (a world point) is at
  // the viewport's centre; sets the size and the clip planes (0.3 to 3 × distance).
  void Apply(Camera& camera, Vec3 target = {}) const;
  // The rotation of such a camera.
  Quat Rotation() const { return Quat::FromAngles(tilt, 0, 0); }
};

}  // namespace engine
