#pragma once
// The shop: coins for a watched advert. Its object sits under the navigator and its first child
// is the shop panel, which slides in from the right edge and out to the left.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"

namespace loom {

class ShopHandler : public engine::Component {
 public:
  engine::Ref<engine::BoxTransform> shopPanel;
  // The offer's line, written with the amount an advert pays at the moment the shop opens.
  engine::Ref<engine::Text> offerText;
  static inline engine::Ref<ShopHandler> instance;

  void OpenShopPanel();
  void CloseShopPanel();
  void watchAdToGetCoins();
  void grantCoinsAfterAd(bool isCompleted);

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
};

}  // namespace loom
