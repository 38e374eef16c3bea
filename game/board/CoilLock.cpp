/*
 * Turns a lock into an ordinary open coil on the same tile, once, and shakes it when a tap cannot
 * move it. The new coil is spawned at once while the lock stays for a short pulse; the end of that
 * pulse tells the tile and destroys the lock.
 */
#include "game/board/CoilLock.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/Coil.h"
#include "game/board/TilesController.h"

namespace loom {

void CoilLock::Init(int _x, int _y, int ID) {
  x = _x;
  y = _y;
  id = ID;
  _parentRef = node()->parent();
}

void CoilLock::UnlockCoil() {
  if (IsUnlock) return;
  IsUnlock = true;
  engine::Node* tile = _parentRef.get() ? _parentRef.get() : node()->parent();
  if (coil && tile) {
    if (engine::Node* n = engine::Spawn(coil, tile)) {
      n->SetName(std::to_string(id));
      if (Coil* c = n->Get<Coil>()) c->Init(id, true);
    }
  } else {
    engine::Log::Warning("CoilLock at " + std::to_string(x) + "," + std::to_string(y) +
                         " has no coil template; the cell stays empty");
  }
  if (PS && tile) {
    if (engine::Node* burst = engine::Spawn(PS, tile)) {
      burst->transform().SetPosition(transform().position());
      if (auto* fx = burst->Get<engine::ParticleEffect>()) fx->Play();
    }
  }
  engine::KillTweens(&transform());
  engine::TweenScale(&transform(), 1.1f, 0.2f).Eased(engine::Ease::InOutBounce);
  engine::Ref<CoilLock> self(this);
  // Starts 0.1 s in and runs 0.25 s, so the lock goes 0.35 s after the unlock. The captured
  // reference is tested again because the lock may be gone by then.
  engine::TweenScale(&transform(), 0.8f, 0.25f).Delayed(0.1f).WhenDone([self] {
    CoilLock* lock = self.get();
    if (!lock) return;
    if (engine::Node* t = lock->_parentRef.get()) {
      if (auto* tile = t->Get<TilesController>()) tile->FinishUnlock();
      else t->SetTag("Coil");
    }
    engine::Destroy(lock->node());
  });
}

void CoilLock::UnActive() {
  // An unlocked lock must not shake: without _animation the shake would cut into the pulse whose
  // end destroys the lock.
  if (IsUnlock) return;
  ++cantMoveCount_;
  engine::Transform* t = _animation ? &_animation->transform() : &transform();
  engine::KillTweens(t, true);
  engine::TweenShakeRotate(t, 0.4f, engine::Vec3{0, 0, 16}, engine::ShakeSettings{12, 0});
}

}  // namespace loom
