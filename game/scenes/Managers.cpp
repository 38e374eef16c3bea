#include "game/scenes/Managers.h"

#include "engine/assets/Resources.h"
#include "game/audio/SFXManager.h"
#include "game/core/RC_Handler.h"
#include "game/i18n/Localization.h"
#include "game/scenes/NavigatorTemplate.h"
#include "game/scenes/ToastTemplate.h"
#include "game/shell/CoinWalletTemplate.h"
#include "game/services/AdManager.h"
#include "game/services/MyAdHandler.h"
#include "game/services/RegionDetector.h"

namespace loom {

void BuildManagers() {
  using engine::Node;
  Node::Create("RC_Handler")->Add<RC_Handler>();
  Node::Create("Localization")->Add<Localization>()->ReadTableAsset();
  Node::Create("SFXManager")->Add<SFXManager>()->LoadClips();
  BuildToast(nullptr);
  BuildCoinsManager(nullptr);
  Node::Create("MyAdHandler")->Add<MyAdHandler>();
  // The region check lives on the ads start-up's node, so it survives scene loads with it.
  Node* ads = Node::Create("AdManager");
  auto* regionCheck = ads->Add<RegionDetector>();
  ads->Add<AdManager>()->rd = regionCheck;
  // Last: the navigator hands its coin label to the wallet, and its loading overlay types the
  // translated word, so both must exist already.
  BuildGenericUI(nullptr);
}

}  // namespace loom
