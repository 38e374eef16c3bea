#pragma once
// The tap target of one extra-row slot: sends the slot's coil back into the deck, at most
// once a second.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Pointer.h"

namespace engine {
class SpriteDisplay;
}

namespace loom {

class ExtraCoil : public engine::Component, public engine::PointerHandler {
 public:
  bool isCheck = true;

  void OnTap();
  void Tapped(const engine::PointerEvent&) override { OnTap(); }
  void resetPorperties() { isCheck = true; }

  bool CallOperation(std::string_view name) override;
};

// The tray the extra row's parked spools stand on: shown while any slot of the row is, in the
// deck base's own look (so it follows the colour scheme), and never a child of the row, whose
// child order is the slots'.
class ExtraRowTray : public engine::Component {
 public:
  engine::Ref<engine::Node> row;            // the extra row (its children are the slots)
  engine::Ref<engine::SpriteDisplay> look;  // the deck base whose sprite the tray wears

  // A tray node under `parent` behind `row`, facing the camera as `look` does.
  static ExtraRowTray* Create(engine::Node* parent, engine::Node* row, engine::SpriteDisplay* look);
  bool trayShown() const;

 protected:
  void AfterUpdate() override;

 private:
  bool shown_ = false;
};

}  // namespace loom
