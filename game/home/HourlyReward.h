#pragma once
// The hourly reward panel: 20 coins once an hour, and a ladder of five advert-paid rungs,
// collected strictly in order, that resets at the first local midnight after the ladder's
// reset time. Its object sits under the navigator; its first child is the panel.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/services/Moment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/home/FeatureSystem.h"

namespace loom {

// The member names are also the keys of the collected flags.
enum class DailyRewardType { hourly = 0, adReward_1, adReward_2, adReward_3, adReward_4, adReward_5 };

class HourlyReward : public FeatureSystem {
 public:
  engine::Ref<engine::Node> exclaimationSign;
  engine::Ref<engine::Button> hourlyRewardBtn;
  engine::Ref<engine::Image> hourlyBtnImg;
  engine::Ref<engine::Text> hourlyRewrdText;
  engine::Ref<engine::Outline> btnTextOutline;
  // Rungs 1 to 5; each has three children, child v the look of state v.
  std::array<engine::Ref<engine::Button>, 5> rewardAdBtns;
  std::array<engine::SpritePtr, 3> ButtonSprites;
  engine::Ref<engine::ParticleEffect> rewardParticle;
  engine::SpritePtr _coin, _und0, _addSpace, _swap;
  // Shown while the feature is locked.
  engine::Ref<engine::Node> panelLockObj;
  int T_Rewards = 5;
  int reward_ID = 0;

  static constexpr int kHourlyCoins = 20;
  enum RungState { Locked = 0, Available = 1, Collected = 2 };

  static engine::Moment hourlyRewardCollectTime();
  static void SethourlyRewardCollectTime(engine::Moment at);
  static engine::Moment AdRewardResetTime();
  static void SetAdRewardResetTime(engine::Moment at);
  static bool isRewardCollected(DailyRewardType type);
  static void setRewardStatus(DailyRewardType type, bool collectStatus);
  static const char* KeyOf(DailyRewardType type);
  // The rung states as the ladder shows them (index 0 = rung 1).
  static std::array<int, 5> RungStates();
  // Two-digit minutes and seconds of what is left of the hour.
  static std::string HourlyCountdownText(engine::Interval remaining);

  bool isSomethingAvailable() override;
  void onFeaturePanelEnable() override;
  void onFeaturePanelDisable() override;

  void collectHourlyReward();
  void watchAdToGetReward(int rewardId);
  void grantReward(bool completed);
  void updateHourlyRewardUI();
  void updateAdRewardsUI();
  void refreshAdBaseReward();
  void updateAdRewardBtns();
  void UpdateReward(int Reward, int value);
  void UpdateVisuals(DailyRewardType type);
  void OpenHourlyRewardPanel();
  void CloseHourlyRewardPanel();

  bool CallOperation(std::string_view name) override;

 private:
  static bool HourlyWaiting(engine::Moment now);
  static bool LadderDayOver(engine::Moment now);
  // What is left of the hour after the last collection.
  static engine::Interval HourlyLeft();
  // Draws the rungs of the ladder's day and watches for its end while the panel shows.
  void ShowLadderDay();
  engine::Routine startTimerTillNextHourlyReward();
  engine::Routine startTimerTillNextDay();
  engine::RoutineHandle hourlyTimer_, dayTimer_;
};

}  // namespace loom
