#pragma once
// A locked coil: a closed coil behind a lock that taps cannot move. The opening flood unlocks
// it: it bursts, pulses and gives way to an open coil of its colour on the same tile.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace loom {

class CoilLock : public engine::Component {
 public:
  int x = 0;
  int y = 0;
  bool IsUnlock = false;
  int id = 0;
  engine::Ref<engine::Node> _parentRef;
  engine::Template coil;  // an ordinary coil
  engine::Ref<engine::Node> _animation;  // the part the "Coil Cant Move" shake moves
  engine::Template PS;    // the unlock particle burst

  void Init(int _x, int _y, int ID);
  void UnlockCoil();
  void UnActive();

  int cantMoveCount() const { return cantMoveCount_; }

 private:
  int cantMoveCount_ = 0;
};

}  // namespace loom
