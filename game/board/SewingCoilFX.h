#pragma once
// The spool model shown in the deck: it takes the open-coil material of its colour and plays
// its winding (a thread arriving) or unwinding (its thread being sewn) animation.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "game/board/ColourSymbols.h"

namespace engine {
class Animator;
class MeshDisplay;
}  // namespace engine

namespace loom {

class SewingCoilFX : public engine::Component {
 public:
  // Per colour id, the open-coil material of this level. The play controller points this at
  // its shared table once it has built it, so every spool of a colour shares one material.
  static inline const std::vector<engine::MaterialPtr>* activeMaterials = nullptr;

  std::vector<engine::Ref<engine::MeshDisplay>> meshes;  // the displays that take the colour
  engine::Ref<engine::Animator> animator;  // if unset, the first child's, found by Init
  // The colour symbol on the spool's top: beside the spinning spool, so it never turns over.
  engine::Ref<ColourSymbolMark> symbol;
  static constexpr float kSymbolHeight = 0.815f, kSymbolUnits = 0.56f;
  int id = 0;

  // A deck spool (hidden) under `parent`: a child "Spool" with the spool mesh (thread coloured
  // by Init, wooden core) and an animator with the states "Idle", "Winding" and "Unwinding".
  static SewingCoilFX* Create(engine::Node* parent, std::string name = "SewingCoilFX");

  void Init(int ID);
  void Unwinding(float speed);
  void Winding(float speed);

 protected:
  void Disabled() override;

 private:
  void Play(float speed, const char* trigger);
};

}  // namespace loom
