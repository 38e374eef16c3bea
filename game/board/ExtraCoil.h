#pragma once
// The tap target of one extra-row slot: sends the slot's coil back into the deck, at most
// once a second.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/Pointer.h"

namespace loom {

class ExtraCoil : public engine::Component, public engine::PointerHandler {
 public:
  bool isCheck = true;

  void OnTap();
  void Tapped(const engine::PointerEvent&) override { OnTap(); }
  void resetPorperties() { isCheck = true; }

  bool CallOperation(std::string_view name) override;
};

}  // namespace loom
