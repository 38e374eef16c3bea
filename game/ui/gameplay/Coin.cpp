/*
 * Flies a coin through its way-points, shakes the target on landing, then resets and hides the
 * coin. Way-points become anchored positions once, in Created(), and StartCoinAnim() only reads
 * that list. Landed() starts the routine that puts everything back for the next flight.
 */
#include "game/ui/gameplay/Coin.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace loom {

using namespace engine;

void Coin::Created() {
  // The last point doubles as the landing target. If it is null, the flight still runs but nothing
  // shakes.
  if (!points.empty() && points.back()) _targetCoin = &points.back()->transform();
  _coinIconImage = Get<Image>();
  _coinIcon = Get<BoxTransform>();
  if (_coinIcon) _coinInitialPosition = _coinIcon->anchoredPosition();
  CalculatingTargetPositions();
}

void Coin::CalculatingTargetPositions() {
  _coinsWayPoints.clear();
  if (!_coinIcon) {
    Log::Warning("Coin '" + node()->name() + "' has no rect transform; it cannot fly");
    return;
  }
  BoxTransform* canvasRect = canvas ? canvas->Get<BoxTransform>() : nullptr;
  Transform* parent = transform().parent();
  Camera* camera = Camera::primary();
  // The way-points are anchored positions: the parent-space point less the anchor reference,
  // so a coin anchored anywhere in its parent lands on the point itself.
  const Vec3 local = transform().localPosition();
  // With the coin at local (50, 20) and anchored at (10, 20), the reference is (40, 0), so a
  // parent-space point (140, 80) becomes the anchored position (100, 80).
  const Vec2 reference = Vec2{local.x, local.y} - _coinIcon->anchoredPosition();
  for (const auto& point : points) {
    if (!point) {
      Log::Warning("Coin '" + node()->name() + "': a way-point is missing; it is skipped");
      continue;
    }
    Vec3 world = point->transform().position();
    // UI world coordinates are already screen pixels; a world object goes through the camera.
    Vec2 screen{world.x, world.y};
    if (!point->GetAbove<Canvas>(true) && camera) {
      Vec3 s = camera->ToScreen(world);
      screen = {s.x, s.y};
    }
    if (canvasRect) {
      Vec2 onCanvas;
      if (canvasRect->ScreenToLocal(screen, onCanvas, camera))
        world = canvasRect->PointToWorld(Vec3{onCanvas.x, onCanvas.y, 0});
      else
        world = Vec3{screen.x, screen.y, 0};
    }
    Vec3 inParent = parent ? parent->PointToLocal(world) : world;
    _coinsWayPoints.push_back(Vec2{inParent.x, inParent.y} - reference);
  }
}

void Coin::StartCoinAnim() {
  // No usable way-point means no flight, and Landed() is then never reached.
  if (!_coinIcon || _coinsWayPoints.empty()) return;
  auto seq = Sequence::Create(this);
  for (Vec2 p : _coinsWayPoints) {
    seq.Then(TweenAnchorPos(_coinIcon.get(), p, duration).Eased(Ease::Linear))
        .With(TweenScale(&transform(), kLandScale, duration).Eased(Ease::InBack));
  }
  seq.WhenDone([this] { Landed(); });
}

void Coin::Landed() {
  if (_targetCoin) {
    ShakeSettings shake;
    shake.vibrato = 1;
    shake.randomness = 90;
    shake.snapping = false;
    shake.fadeOut = true;
    shake.mode = ShakeSpread::Wide;
    TweenShakeMove(_targetCoin.get(), 0.1f, Vec3{0, 5, 0}, shake);
  }
  // Only the picture is switched off here, because hiding the node would hide the landing effect,
  // its child, as well.
  if (_coinIconImage) _coinIconImage->SetEnabled(false);
  if (node()->childCount() > 0) node()->child(0)->SetShown(true);
  StartRoutine(ResettingCoin(kResetDelay));
}

// After its single wait the reset runs in one go. The node is hidden before the picture, scale and
// position are restored, so the coin isn't seen jumping back.
Routine Coin::ResettingCoin(float delay) {
  co_await WaitSeconds(delay);
  KillTweens(this);
  KillTweens(&transform());
  transform().SetLocalScale(Vec3{kRestScale, kRestScale, kRestScale});
  node()->SetShown(false);
  if (_coinIconImage) _coinIconImage->SetEnabled(true);
  if (node()->childCount() > 0) node()->child(0)->SetShown(false);
  if (_coinIcon) _coinIcon->SetAnchoredPosition(_coinInitialPosition);
}

bool Coin::CallOperation(std::string_view name) {
  static constexpr Operation<Coin> ops[] = {{"StartCoinAnim", &Coin::StartCoinAnim}};
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
