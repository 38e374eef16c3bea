/*
 * Passes a tap on an extra slot to the deck by sibling index, then stays closed until the delayed
 * reset.
 */
#include "game/board/ExtraCoil.h"

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "game/board/DeckLink.h"
#include "game/core/GlobalValues.h"

namespace loom {

void ExtraCoil::OnTap() {
  if (!GlobalValues::isExtraSpaceBtnCheck || !isCheck) return;
  isCheck = false;
  if (DeckLink::instance) DeckLink::instance->SetCoilBack(transform().indexInParent());
  CallLater("resetPorperties", 1);
}

bool ExtraCoil::CallOperation(std::string_view name) {
  // The spelling must match the name OnTap gives CallLater, or the slot would stay closed.
  static constexpr engine::Operation<ExtraCoil> ops[] = {{"resetPorperties", &ExtraCoil::resetPorperties}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
