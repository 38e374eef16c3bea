#pragma once
// The ad broker: paces interstitials by time and level and brokers rewarded adverts. Every
// advert the game asks for goes through here (or AdManager); no feature talks to the ads
// service directly.
//
//   MyAdHandler::showRewardAd("Revive", [](bool watched) { if (watched) ... });
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace loom {

class MyAdHandler : public engine::Component {
 public:
  using RewardCallback = std::function<void(bool)>;

  // Seconds since the last full-screen advert; starts above the cool-down, so the first
  // qualifying request after launch may show one at once.
  static inline int timeSinceLastAd = 90;
  static inline MyAdHandler* instance = nullptr;
  // A line for the player and how long it stays (the toast, a layer above, shows it).
  static inline engine::Event<std::string_view, float> notice;
  // The pending rewarded request: a new request replaces it, and it is answered at most once.
  static inline std::string reward;
  static inline RewardCallback rewardMethod;

  // Paced interstitial: only after the cool-down and from the start level on.
  static void showInterstitial();
  static void reSetAdTime();
  // Shows a rewarded advert for `Reward`; `rewardFunction` gets true only when it was
  // watched to the end, false otherwise (also at once when none is ready).
  static void showRewardAd(const std::string& Reward, RewardCallback rewardFunction);
  // Completion of the pending rewarded request.
  static void isCompleted(bool status);

  // One second of the ad timer.
  void AdTimerTick();
  bool CallOperation(std::string_view name) override;

  // Back to a fresh process's values (tests).
  static void ResetStatics();

 protected:
  void Created() override;
  void Started() override;
  void Destroyed() override;
};

}  // namespace loom
