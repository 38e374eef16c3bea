/*
 * Turns a tap on an extra-row slot into a request to the deck, and keeps a tray behind that row in
 * step with its slots. The tap side holds a lock that a delayed call releases, while the tray
 * polls the row in AfterUpdate and touches its sprite only when the answer flips.
 */
#include "game/board/ExtraCoil.h"

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/board/DeckLink.h"
#include "game/core/GlobalValues.h"

namespace loom {

void ExtraCoil::OnTap() {
  if (!GlobalValues::isExtraSpaceBtnCheck || !isCheck) return;
  // Locked before the deck is called, so a second tap cannot send the same slot again until
  // resetPorperties runs. The slot number is the node's place among its siblings, so reordering
  // the row's children would send back the wrong coil.
  isCheck = false;
  if (DeckLink::instance) DeckLink::instance->SetCoilBack(transform().indexInParent());
  CallLater("resetPorperties", 1);
}

bool ExtraCoil::CallOperation(std::string_view name) {
  static constexpr engine::Operation<ExtraCoil> ops[] = {{"resetPorperties", &ExtraCoil::resetPorperties}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

ExtraRowTray* ExtraRowTray::Create(engine::Node* parent, engine::Node* row, engine::SpriteDisplay* look) {
  engine::Node* node = engine::Node::Create("ExtraRowTray", parent);
  auto* sprite = node->Add<engine::SpriteDisplay>();
  sprite->SetScaling(engine::SpriteScaling::NineSlice);
  sprite->SetEnabled(false);
  auto* tray = node->Add<ExtraRowTray>();
  tray->row = row;
  tray->look = look;
  return tray;
}

bool ExtraRowTray::trayShown() const { return shown_; }

void ExtraRowTray::AfterUpdate() {
  engine::Node* slots = row.get();
  bool any = false;
  for (int i = 0; slots && i < slots->childCount() && !any; ++i) any = slots->child(i)->shown();
  if (any == shown_) return;
  shown_ = any;
  auto* sprite = node()->Get<engine::SpriteDisplay>();
  if (!sprite) return;
  if (any) {
    // The deck base is laid out anew with the screen; the tray takes its look as it appears.
    if (engine::SpriteDisplay* base = look.get()) {
      sprite->SetSprite(base->sprite());
      sprite->SetSize(base->size());
      sprite->SetDrawLayer(base->drawLayer());
      transform().SetRotation(base->transform().rotation());
      // The base's offset from its own parent is reused from the row's position, so the tray sits
      // to the row as the base sits to its parent.
      const engine::Vec3 offset = base->transform().position() - base->transform().parent()->position();
      transform().SetPosition(slots->transform().position() + offset);
    }
    // A pop still running from an earlier showing would go on writing the scale, so it is stopped
    // before the restart at 0.85.
    engine::KillTweens(&transform());
    transform().SetLocalScale({0.85f, 0.85f, 1});
    engine::TweenScale(&transform(), engine::Vec3{1, 1, 1}, 0.25f).Eased(engine::Ease::OutBack);
  }
  sprite->SetEnabled(any);
}

}  // namespace loom
