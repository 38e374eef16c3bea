#include "game/scenes/Managers.h"

#include "engine/assets/Resources.h"
#include "game/audio/SFXManager.h"
#include "game/core/RC_Handler.h"
#include "game/i18n/Localization.h"
#include "game/scenes/ToastTemplate.h"

namespace loom {

void BuildManagers() {
  using engine::Node;
  Node::Create("RC_Handler")->AddComponent<RC_Handler>();
  Node::Create("Localization")->AddComponent<Localization>()->csvFile =
      engine::Resources::LoadText("translations", ".csv");
  Node::Create("SFXManager")->AddComponent<SFXManager>()->LoadClips();
  BuildToast(nullptr);
}

}  // namespace loom
