#include "game/scenes/GamePlayLayout.h"

#include <algorithm>
#include <cmath>

#include "game/board/BoardView.h"
#include "engine/ui/Canvas.h"
#include "game/leveldata/LevelAssets.h"

namespace loom {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;

namespace {

// Screen "up" of world points under the board camera, per world unit.
Vec3 Up() { return BoardView::Rotation() * Vec3{0, 1, 0}; }
Vec3 Forward() { return BoardView::Rotation() * Vec3{0, 0, 1}; }
float UpOf(Vec3 p) {
  Vec3 u = Up();
  return p.x * u.x + p.y * u.y + p.z * u.z;
}

// Vertical extents (screen up, per world unit, from the world origin) of the world parts:
// tiles reach a little below the floor and coils about 0.9 above it; spools stand 0.85 tall
// with 0.45 flanges.
constexpr float kTileBelow = 0.2f, kPieceTop = 0.9f, kSpoolTop = 0.85f, kSpoolRadius = 0.45f;

struct Span { float lo, hi; };
Span BoardSpan(int h) {
  return {UpOf({0, -kTileBelow, -(static_cast<float>(h) - 0.5f)}), UpOf({0, kPieceTop, 0.5f})};
}
Span SpoolRowSpan(float lift) {
  return {UpOf({0, lift, GamePlayLayout::kDeckZ - kSpoolRadius}),
          UpOf({0, lift + kSpoolTop, GamePlayLayout::kDeckZ + kSpoolRadius})};
}

}  // namespace

GamePlayLayout GamePlayLayout::Compute(const Input& in) {
  GamePlayLayout L;
  L.safe_ = in.safe;
  L.windowRows = std::max(1, in.windowRows);
  const float k = engine::Canvas::ScaleFor(in.screen, {1080, 1920}, 0.5f);
  L.canvasScale = k;
  const Rect& s = in.safe;
  const float margin = kMargin * k;

  L.banner = Rect(0, 0, in.screen.x, kBannerHeight * k);
  L.topBar = Rect(s.x, s.top() - kTopBarHeight * k, s.width, kTopBarHeight * k);
  const float boosterBottom = std::max(s.y, L.banner.top()) + margin;
  L.boosterBar = Rect(s.x, boosterBottom, s.width, kBoosterBarHeight * k);
  float bottom = L.boosterBar.top() + margin;
  if (in.hint) {
    L.hint = Rect(s.x + margin * 2, bottom, s.width - margin * 4, kHintHeight * k);
    bottom = L.hint.top() + margin;
  }
  const float top = L.topBar.y - margin;
  const float avail = top - bottom;

  // The world block: extra row, deck and the largest board.
  const Span board = BoardSpan(in.boardHeight);
  const Span extra = SpoolRowSpan(kExtraRowLift);
  const float blockUnits = extra.hi - board.lo;
  const float blockWidth = std::max(2 * kDeckHalfWidth, static_cast<float>(in.boardWidth)) + 0.3f;
  const float framePad = kFramePad * k;
  const float gaps = 2 * margin;

  // Wishes at the full width, then the picture gives way first (down to half), then both.
  const float usableWidth = s.width - 4 * margin;
  // Coils larger than this only push the picture smaller.
  float unit = std::min(usableWidth / blockWidth, kMaxUnit * k);
  float cell = (usableWidth - 2 * framePad) / kPictureColumns;
  float blockH = unit * blockUnits;
  float picH = cell * L.windowRows + 2 * framePad;
  if (picH + blockH + gaps > avail) {
    picH = std::max(picH * 0.5f, avail - gaps - blockH);
    if (picH + blockH + gaps > avail) {
      const float f = std::max(0.05f, (avail - gaps) / (picH + blockH));
      picH *= f;
      blockH *= f;
    }
    cell = std::min(cell, (picH - 2 * framePad) / L.windowRows);
    unit = blockH / blockUnits;
  }
  if (cell >= 4) cell = std::floor(cell);  // whole pixels keep the cells' edges crisp
  cell = std::max(cell, 1.f);
  picH = cell * L.windowRows + 2 * framePad;
  blockH = unit * blockUnits;
  const float spare = std::max(0.f, avail - picH - blockH - gaps) / 3;

  const float cx = s.x + s.width / 2;
  const float picW = cell * kPictureColumns;
  const float frameTop = top - spare;
  L.pictureFrame = Rect(std::round(cx - picW / 2 - framePad), std::round(frameTop - picH),
                        picW + 2 * framePad, picH);
  L.picture = Rect(L.pictureFrame.x + framePad, L.pictureFrame.y + framePad, picW, cell * L.windowRows);
  const float blockTop = L.pictureFrame.y - margin - spare;
  L.worldOriginY_ = blockTop - unit * extra.hi;
  L.cell = cell;
  L.pixelsPerUnit = unit;

  const float deckHalf = kDeckHalfWidth * unit;
  const Span deck = SpoolRowSpan(0);
  L.deck = Rect(cx - deckHalf, L.worldOriginY_ + unit * deck.lo, 2 * deckHalf, unit * (deck.hi - deck.lo));
  L.extraRow = Rect(cx - deckHalf, L.worldOriginY_ + unit * extra.lo, 2 * deckHalf,
                    unit * (extra.hi - extra.lo));
  L.board = L.BoardRect(in.boardWidth, in.boardHeight);

  // The camera fills the safe area: its target is the world point under the safe centre.
  L.cameraSize = s.height / (2 * unit);
  const Vec3 up = Up();
  const float dy = (s.y + s.height / 2 - L.worldOriginY_) / unit;
  L.cameraTarget = up * dy;

  // The picture holder faces the camera; its window's centre lies at the frame's centre.
  L.pictureScale = cell / (kRowPitch * unit);
  const float windowCentre = -5 + kRowPitch / 2 + L.windowRows * kRowPitch / 2;  // holder local y
  const Vec2 pc = L.picture.center();
  const float ux = (pc.x - cx) / unit;
  const float uy = (pc.y - L.worldOriginY_) / unit - L.pictureScale * windowCentre;
  // Behind the board (farther from the camera), so nothing in the world sorts behind it.
  L.picturePosition = Vec3{ux, 0, 0} + up * uy + Forward() * 6.f;
  return L;
}

GamePlayLayout::Input GamePlayLayout::ForLevel(const LevelAssets& level, Vec2 screen, Rect safe) {
  Input in;
  in.screen = screen;
  in.safe = safe;
  in.boardWidth = in.boardHeight = in.windowRows = 1;
  for (const StageData& st : level.Stages) {
    in.boardWidth = std::max(in.boardWidth, st.Width);
    in.boardHeight = std::max(in.boardHeight, st.Height);
    in.hint = in.hint || st.HasTutorial();
  }
  for (int rows : level.Slices) in.windowRows = std::max(in.windowRows, rows);
  return in;
}

Rect GamePlayLayout::BoardRect(int w, int h) const {
  const Span b = BoardSpan(h);
  const float cx = safe_.x + safe_.width / 2;
  const float half = static_cast<float>(w) / 2 * pixelsPerUnit;
  return Rect(cx - half, worldOriginY_ + pixelsPerUnit * b.lo, 2 * half, pixelsPerUnit * (b.hi - b.lo));
}

Vec2 GamePlayLayout::ToScreen(Vec3 world) const {
  const float cx = safe_.x + safe_.width / 2;
  return {cx + world.x * pixelsPerUnit, worldOriginY_ + UpOf(world) * pixelsPerUnit};
}

}  // namespace loom
