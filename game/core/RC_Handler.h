#pragma once
// The game's tunable numbers, each with a built-in default and a remote key. Readers read the
// field at the moment of use, so a replaced value takes effect at its next use.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Component.h"

namespace loom {

class RC_Handler : public engine::Component {
 public:
  static inline RC_Handler* instance = nullptr;

  static inline int adCoolDown = 80;
  static inline int giftAdTimeCoolDown = 25;
  static inline bool OpenAds = true;
  static inline float Level_Complete_reward = 1.0f;
  static inline int defaultUndo = 1;
  static inline int defaultExtraSpace = 1;
  static inline int defaultSwaps = 1;
  static inline int defaultMagnet = 1;
  static inline int priceQuickSort = 70;
  static inline int priceSwap = 100;
  static inline int priceMegaSort = 250;
  static inline int priceRevive = 50;
  static inline int megaSortNutCount = 15;
  static inline int giftCoins = 5;
  static inline int nutCountForGift = 45;
  static inline int bannerStartLevel = 1;
  static inline int interstitialStartLevel = 4;
  static inline int winPanelStartLevel = 4;
  static inline int perkRewardLevelDelay = 3;
  static inline int rewardCoinsShop = 50;

  using Value = std::variant<bool, int, float>;
  using Defaults = std::vector<std::pair<std::string, Value>>;

  // Remote key → current value, in the remote configuration's order.
  static Defaults SetupRemoteConfig();
  // Where a remote fetch would start; the desktop build has no remote service.
  void FetchRemoteConfig();
  // Copies fetched values into the fields. `values` holds remote key → value; unknown keys and
  // values of the wrong kind, negative numbers and floats that are not finite are ignored with
  // a warning.
  static void ReadConfigValues(const Defaults& values);
  void logSkip_level(bool isSkippedFromFailPanel);

  // The built-in defaults again (tests).
  static void RestoreDefaults();
  // Creates the persistent player identifier ("uuid") on first start.
  static void EnsurePlayerIdentifier();

 protected:
  void Created() override;
  void Destroyed() override;
};

}  // namespace loom
