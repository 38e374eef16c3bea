#pragma once
// The main camera's view of the board: the board lies in the world's x–z plane (tiles at
// (x − offset, 0, −y), row 0 the far row) and the camera looks down at it from the front,
// tilted kTilt degrees below the horizon, so the board reads as a table top and an upright
// picture (in an x–y plane behind the board) stands above it. Orthographic, so a tile's depth
// on screen is foreshortened by sin(kTilt) and an upright picture's height by cos(kTilt).
#include "engine/core/Math.h"
#include "engine/render/TiltedView.h"

namespace engine {
class Camera;
}

namespace loom {

class BoardView {
 public:
  BoardView() = delete;

  static constexpr float kTilt = 50.0f;      // degrees below the horizon
  static constexpr float kDistance = 40.0f;  // from the camera to the point it looks at
  static constexpr float kSize = 10.0f;      // the main camera's half height, world units

  // The board camera's view, with the main camera's size or another.
  static constexpr engine::TiltedView View(float size = kSize) { return {kTilt, kDistance, size}; }
  // Turns the camera's node to the board tilt and places it so that `target` (a world point)
  // is at the viewport's centre; sets size and clip planes.
  static void Apply(engine::Camera& camera, engine::Vec3 target = {}, float size = kSize) {
    View(size).Apply(camera, target);
  }
  // The rotation of the board camera.
  static engine::Quat Rotation() { return View().Rotation(); }
};

}  // namespace loom
