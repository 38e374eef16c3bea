/*
 * Runs one coil on the board: its open and closed looks, its departure to the deck, its return,
 * and the tweens that act as its clips. Init sets the colour and remembers the home tile, and
 * SetPorperties restarts the DrawRope routine that applies the look. OnSelection sends the coil
 * away and lowers the coil count, and CoilWind undoes both. Scale tweens run on the body child
 * while moves and shakes run on the coil's own transform, so the two kinds can overlap.
 */
#include "game/board/Coil.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/BoardHost.h"
#include "game/board/DeckLink.h"
#include "game/board/TilesController.h"

namespace loom {

using engine::Vec3;

engine::Transform* Coil::Body() const {
  return node()->childCount() > 0 ? &node()->child(0)->transform() : nullptr;
}

void Coil::Init(int ID, bool isActive) {
  id = ID;
  // The symbol is made once and kept, so a later Init only changes its item.
  if (!_symbol && node()->childCount() > 0) _symbol = ColourSymbolMark::Create(node()->child(0), "CoilSymbol", kSymbolOpenHeight);
  if (_symbol) _symbol->SetItem(BoardHost::instance ? BoardHost::instance->PaletteItem(id) : -1);
  // The id must be set by now, because DrawRope picks materials and tint by it.
  SetPorperties(isActive, false);
  // Taken while the coil hangs under its tile; CoilWind and CoilMoveAnim find the way home through
  // it.
  _parentRef = node()->parent();
}

void Coil::SetPorperties(bool isActive, bool delay) {
  _isActive = isActive;
  // An earlier DrawRope may still be waiting out its delay and would otherwise wake up and apply
  // the look a second time.
  if (resetRoutine) resetRoutine.Stop();
  resetRoutine = StartRoutine(DrawRope(delay));
}

engine::Routine Coil::DrawRope(bool isdelay) {
  BoardHost* host = BoardHost::instance;
  if (_Spool) _Spool->SetShown(_isActive);
  if (_symbol) {
    engine::Transform& mark = _symbol->transform();
    const Vec3 at = mark.localPosition();
    mark.SetLocalPosition({at.x, _isActive ? kSymbolOpenHeight : kSymbolClosedHeight, at.z});
  }
  if (coilMEsh && host)
    coilMEsh->SetMaterial(_isActive ? host->CoilActiveMaterial(id) : host->CoilUnactiveMaterial(id));
  // Material, spool and symbol have changed already; only the outline and scale wait. After
  // CoilWind the half second outlasts the 0.4-second winding tween, so the outline returns to a
  // coil at full size.
  if (isdelay) co_await engine::WaitSeconds(0.5f);
  if (_outline) _outline->SetShown(true);
  engine::Color tint = _isActive ? engine::Color{0, 0, 0, 1}
                                 : (host ? host->outlineInactiveColor(id) : engine::Color{0.3f, 0.3f, 0.3f, 1});
  if (_outLine0) _outLine0->SetColor(tint);
  if (_outLine1) _outLine1->SetColor(tint);
  if (!_isActive) {
    isCoilActive = false;
    if (auto* body = Body()) {
      engine::KillTweens(body);
      body->SetLocalScale(kClosedScale);
    }
  } else if (!isCoilActive) {
    isCoilActive = true;
    PlayClip("Coil Flex");
  }
  co_await engine::NextFrame();
}

void Coil::OnSelection(const DeckModel::Arrival* placed) {
  // A second selection before CoilWind must not enter the deck again or lower the count twice.
  if (isPlaced) return;
  isPlaced = true;
  PlayClip("Coil Unwinding");
  if (_outline) _outline->SetShown(false);
  if (DeckLink::instance && placed)
    DeckLink::instance->Arrived(id, node(), *placed);
  else if (DeckLink::instance)
    DeckLink::instance->SetinToDeck(id, node(), false, Vec3{});
  else
    engine::Log::Warning("Coil " + std::to_string(id) + " left the board with no deck to take it");
  if (BoardHost::instance) BoardHost::instance->CoilCount(-1);
}

void Coil::CoilWind(const BoardModel::Reversal* reversal) {
  if (BoardHost::instance) BoardHost::instance->CoilCount(+1);
  PlayClip("Coil Winding");
  isPlaced = false;
  if (engine::Node* tile = _parentRef.get()) {
    tile->SetTag("Coil");
    if (auto* tc = tile->Get<TilesController>()) tc->DeacTiveObj(reversal);
  }
  // Opens the coil with the delay, so the outline hidden by OnSelection stays away while the coil
  // winds up.
  SetPorperties(true, true);
}

void Coil::UnActive() { PlayClip("Coil Cant Move"); }

// Moves in two legs of half a second: to the board's local origin, then back under the home tile
// to that tile's origin.
void Coil::CoilMoveAnim() {
  engine::Node* tile = node()->parent();
  engine::Node* board = tile ? tile->parent() : nullptr;
  if (board) transform().SetParent(&board->transform(), true);
  // The coil may be gone when the first leg ends, so the callback holds a reference it can test
  // instead of this.
  engine::Ref<Coil> self(this);
  engine::TweenLocalMove(&transform(), Vec3{}, 0.5f)
      .Eased(engine::Ease::InBack)
      .WhenDone([self] {
        Coil* c = self.get();
        if (!c) return;
        engine::Node* dest = c->_parentRef.get();
        if (!dest) return;
        c->transform().SetParent(&dest->transform(), true);
        engine::TweenLocalMove(&c->transform(), Vec3{}, 0.5f).Eased(engine::Ease::InBack);
        auto* tc = dest->Get<TilesController>();
        // Takes the look from the tile as it is at landing; a tile without a controller leaves the
        // coil closed.
        c->SetPorperties(tc && tc->isActive, false);
      });
}

void Coil::PlayClip(std::string_view clip) {
  engine::Transform* body = Body();
  // Noted, like the counts below, before the body is checked, so a coil with nothing to animate
  // still reports the clip.
  lastClip_ = std::string(clip);
  if (clip == "Coil Flex") {
    ++flexCount_;
    if (!body) return;
    // A tween still running on the body would overwrite the starting scale set next.
    engine::KillTweens(body);
    body->SetLocalScale(kClosedScale);
    engine::TweenScale(body, Vec3{1, 1, 1}, 0.45f).Eased(engine::Ease::OutBack);
  } else if (clip == "Coil Cant Move") {
    ++cantMoveCount_;
    engine::KillTweens(&transform(), true);
    // A sideways rattle reads clearly under the tilted camera; the tilt alone looked like a flicker.
    engine::TweenShakeMove(&transform(), 0.45f, Vec3{0.14f, 0, 0}, engine::ShakeSettings{14, 0});
    engine::TweenShakeRotate(&transform(), 0.45f, Vec3{0, 0, 22}, engine::ShakeSettings{14, 0});
  } else if (clip == "Coil Unwinding") {
    if (!body) return;
    engine::KillTweens(body);
    engine::TweenScale(body, Vec3{0, 0, 0}, 0.3f).Eased(engine::Ease::InBack);
  } else if (clip == "Coil Winding") {
    if (!body) return;
    engine::KillTweens(body);
    // Starts from the zero scale at which Unwinding ends, so the coil grows back from nothing.
    body->SetLocalScale(Vec3{0, 0, 0});
    engine::TweenScale(body, Vec3{1, 1, 1}, 0.4f).Eased(engine::Ease::OutBack);
  } else {
    engine::Log::Warning("Coil: no clip named '" + std::string(clip) + "'");
  }
}

int Coil::clipCount(std::string_view clip) const {
  if (clip == "Coil Flex") return flexCount_;
  if (clip == "Coil Cant Move") return cantMoveCount_;
  // Only the two clips above are counted; the others give 0 even after they have played.
  return 0;
}

}  // namespace loom
