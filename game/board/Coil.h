#pragma once
// A coloured coil of thread standing on a board tile. It owns its open and closed look, plays
// its clips and, when its tile lets it leave, hands its colour to the deck.
//
// Node layout (BoardTemplates::CoilPiece): the coil's first child is its body (squashed while
// closed); the body holds the thread mesh, the spool and the outline group (two outline
// sprites), in that order. The second child is the contact shadow.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/MeshDisplay.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/routine/Routine.h"
#include "game/board/ColourSymbols.h"
#include "game/rules/BoardModel.h"
#include "game/rules/DeckModel.h"

namespace loom {

class Coil : public engine::Component {
 public:
  static constexpr engine::Vec3 kClosedScale{0.9f, 0.7f, 0.9f};

  bool isPlaced = false;
  int id = 0;
  engine::Ref<engine::MeshDisplay> coilMEsh;
  engine::Ref<engine::Node> _outline;
  engine::Ref<engine::SpriteDisplay> _outLine0, _outLine1;
  engine::Ref<engine::Node> _Spool;
  engine::Ref<engine::Node> _parentRef;
  engine::RoutineHandle resetRoutine;
  bool isCoilActive = false;
  bool _isActive = false;
  // The colour symbol on the coil's top (made by Init, last child of the body): it rides on
  // the spool while open and on the thread while closed.
  engine::Ref<ColourSymbolMark> _symbol;
  static constexpr float kSymbolOpenHeight = 0.792f, kSymbolClosedHeight = 0.632f;

  void Init(int ID, bool isActive);
  engine::Node* GetParentRef() const { return _parentRef.get(); }
  void SetParentRef(engine::Node* parent) { _parentRef = parent; }
  void SetPorperties(bool isActive, bool delay);
  // The coil leaves for the deck; `placed` when the rules have already placed its spool.
  void OnSelection(const DeckModel::Arrival* placed = nullptr);
  // The coil comes back; `reversal` when the rules have already taken its departure back.
  void CoilWind(const BoardModel::Reversal* reversal = nullptr);
  void UnActive();
  void CoilMoveAnim();

  // Clips: "Coil Unwinding", "Coil Winding", "Coil Flex", "Coil Cant Move". Each is a short
  // tween on the body or the whole coil; an unknown name logs a warning.
  void PlayClip(std::string_view clip);
  const std::string& lastClip() const { return lastClip_; }
  int clipCount(std::string_view clip) const;

 private:
  engine::Routine DrawRope(bool isdelay);
  engine::Transform* Body() const;

  std::string lastClip_;
  int flexCount_ = 0, cantMoveCount_ = 0;
};

}  // namespace loom
