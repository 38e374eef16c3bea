#pragma once
// The Skins panel: board themes the player buys once with coins and then wears freely. The
// first offer, free and the default, follows the level's scheme; the others pin one scheme on
// every gameplay scene. A tap on an offer buys it (when the balance allows; else the wallet
// says "Not Enough Coins") and puts it on, or puts on one already owned. The feature's object
// sits under the navigator; its first child is the panel.
#include <array>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalValues.h"
#include "game/home/FeatureSystem.h"

namespace loom {

struct SkinOffer {
  int scheme;        // GlobalValues::kSkinFollowsLevel for the theme that changes with levels
  const char* name;  // translation key
  int price;         // coins; 0: owned from the start
};

inline constexpr std::array<SkinOffer, 7> kSkinOffers{{
    {GlobalValues::kSkinFollowsLevel, "Changes with levels", 0},
    {0, "Linen", 200},
    {1, "Meadow", 400},
    {2, "Velvet", 600},
    {3, "Denim", 900},
    {4, "Blossom", 1200},
    {5, "Midnight", 1500},
}};
inline constexpr int kSkinOfferCount = static_cast<int>(kSkinOffers.size());

class SkinsHandler : public FeatureSystem {
 public:
  static inline SkinsHandler* instance = nullptr;

  // What each offer's card shows; the panel's builder fills these.
  struct Card {
    engine::Ref<engine::Text> action;       // the price, "Use" or "In use"
    engine::Ref<engine::Node> coin;         // the coin before a price
    engine::Ref<engine::Image> face;        // the button's face: gold to buy, green to use
    engine::Ref<engine::Node> chosenFrame;  // the frame round the theme in use
  };
  std::array<Card, kSkinOfferCount> cards;
  engine::SpritePtr buyFace, useFace, inUseFace;
  engine::Ref<engine::Node> panelLockObj;  // over the panel until the feature unlocks

  static bool Owns(int offer);
  static bool InUse(int offer);
  // Buys the offer if it is not owned (and the coins allow), then puts it on.
  void Choose(int offer);
  // Shows every card's state.
  void Refresh();

  void onFeaturePanelEnable() override;
  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Destroyed() override;
};

}  // namespace loom
