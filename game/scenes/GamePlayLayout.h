#pragma once
// Where the gameplay screen's parts go on a portrait screen, top to bottom: the top bar, the
// picture in its frame, the extra row, the deck, the board, the hint (when the stage has one),
// the booster bar and the banner's room. Rectangles are screen pixels (origin bottom-left).
// The world parts (picture, extra row, deck, board) are placed by choosing the main camera's
// size and target and the picture holder's place and scale; rows of the picture keep their
// 0.3125 local units and its cells stay square.
#include "engine/core/Math.h"

namespace loom {

class LevelAssets;

struct GamePlayLayout {
  struct Input {
    engine::Vec2 screen{1080, 1920};
    engine::Rect safe{0, 0, 1080, 1920};
    int boardWidth = 5, boardHeight = 5;  // the level's largest stage board
    int windowRows = 32;                  // picture rows the frame shows (the largest band)
    bool hint = false;                    // room for a stage hint above the booster bar
  };

  // Reference units of the canvas (1080 × 1920) for the bars; scaled by the canvas.
  static constexpr float kTopBarHeight = 170;
  static constexpr float kBoosterBarHeight = 170;
  static constexpr float kBannerHeight = 150;
  static constexpr float kHintHeight = 210;
  static constexpr float kMargin = 16;
  static constexpr float kFramePad = 18;
  static constexpr float kMaxUnit = 112;  // reference pixels per world unit (one board cell)

  // World geometry the layout relies on.
  static constexpr float kRowPitch = 0.3125f;  // picture units per row (and per column)
  static constexpr int kPictureColumns = 32;
  static constexpr float kDeckZ = 2.2f;
  static constexpr float kExtraRowLift = 2.0f;  // the extra row above the deck, world y
  static constexpr float kDeckHalfWidth = 3.85f;

  float canvasScale = 1;
  engine::Rect topBar, pictureFrame, picture, extraRow, deck, board, hint, boosterBar, banner;
  // Pixels per picture cell (a whole number when there is room) and per world unit.
  float cell = 0, pixelsPerUnit = 0;
  // The main camera: its size and the world point at its viewport's centre (the safe area's).
  float cameraSize = 10;
  engine::Vec3 cameraTarget;
  // The picture holder: turned to face the camera, at this place and scale.
  engine::Vec3 picturePosition;
  float pictureScale = 1;
  int windowRows = 32;

  static GamePlayLayout Compute(const Input& in);
  // The input for a level: its largest stage board and band, and whether any stage has a hint.
  static Input ForLevel(const LevelAssets& level, engine::Vec2 screen, engine::Rect safe);

  // Screen rectangle of a stage board of w × h cells under this layout.
  engine::Rect BoardRect(int w, int h) const;
  // A world point's screen position under this layout's camera.
  engine::Vec2 ToScreen(engine::Vec3 world) const;
  const engine::Rect& safeArea() const { return safe_; }

 private:
  engine::Rect safe_;
  float worldOriginY_ = 0;  // screen y of the world origin
};

}  // namespace loom
