/*
 * Opens and closes the shop panel and pays coins once an advert reports that it was watched.
 * Created has to find the panel before opening can do more than click; payment runs from
 * watchAdToGetCoins through the advert's callback to grantCoinsAfterAd.
 */
#include "game/home/ShopHandler.h"

#include "engine/core/Node.h"
#include "game/audio/SFXManager.h"
#include "game/core/RC_Handler.h"
#include "game/home/EdgeSlide.h"
#include "game/i18n/Localization.h"
#include "game/services/MyAdHandler.h"
#include "game/ui/gameplay/CoinsManager.h"

namespace loom {

using namespace engine;

void ShopHandler::Created() {
  instance = this;
  if (node()->childCount() > 0) shopPanel = node()->child(0)->transformAs<BoxTransform>();
}

void ShopHandler::OpenShopPanel() {
  SFXManager::PlayCue(SoundType::Click);
  if (!shopPanel) return;
  if (offerText) {
    const int amount = RC_Handler::rewardCoinsShop;
    Localization* loc = Localization::Instance();
    offerText->SetText(loc ? loc->translation("Watch an ad to get {0} coins", {amount})
                           : "Watch an ad to get " + std::to_string(amount) + " coins");
  }
  EdgeSlide::In(shopPanel.get());
}

void ShopHandler::CloseShopPanel() { EdgeSlide::Out(shopPanel.get()); }

void ShopHandler::watchAdToGetCoins() {
  // The advert may outlast this component, so the callback holds a Ref and checks it before use.
  Ref<ShopHandler> self = this;
  MyAdHandler::showRewardAd("Shop Coins", [self](bool watched) {
    if (self) self->grantCoinsAfterAd(watched);
  });
}

// An advert left early pays nothing; the amount is read again here, not kept from the offer text.
void ShopHandler::grantCoinsAfterAd(bool isCompleted) {
  if (isCompleted && CoinsManager::instance) CoinsManager::instance->AddCoins(RC_Handler::rewardCoinsShop);
}

bool ShopHandler::CallOperation(std::string_view name) {
  // grantCoinsAfterAd is left out, so no name in this table pays without the advert.
  static constexpr Operation<ShopHandler> ops[] = {
      {"OpenShopPanel", &ShopHandler::OpenShopPanel},
      {"CloseShopPanel", &ShopHandler::CloseShopPanel},
      {"watchAdToGetCoins", &ShopHandler::watchAdToGetCoins},
  };
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
