#pragma once
// The daily reward: coins once a day along a seven-day track. Each claim moves the track one
// day on (day 7 repeats once reached); three or more whole days away start it again at day 1.
// The panel shows the seven days as claimed, current and future, and a countdown to the next
// claim. It sits on the navigator's daily reward panel and reads its state each time it shows.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/services/Moment.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace loom {

class DailyReward : public engine::Component {
 public:
  std::array<int, 7> _rewardCoins{};
  // Seven children, one per day, each with an image; a child "Claimed" on each is its tick.
  engine::Ref<engine::Transform> rewardButtons;
  // 0: claimed day, 1: current day, 2: future day.
  std::array<engine::SpritePtr, 3> _baseSprites;
  std::array<engine::SpritePtr, 3> _day7Sprite;
  engine::Ref<engine::Button> _claimButton;
  engine::Ref<engine::Text> Timee;
  engine::Moment nextRewardTime;

  // Stored progress.
  static int NoOfDays();
  static void SetNoOfDays(int day);  // kept within 1 to 7
  static engine::Moment LastRewardTime();
  static void SetLastRewardTime(engine::Moment at);

  // Whether a claim is offered now; three or more days away also puts the track back on day 1.
  bool CheckRewardAvailablity();
  // The home sign's question, without changing the track; nothing is due before the panel's
  // first opening has started the track.
  static bool IsClaimDue();

  void ClaimDailyReward();
  void InitDailyRewardPanel(int currentDay);
  void StartCountdown();
  void DisplayTime(int timeToDisplay);
  // "h:m:s" for t + 1 seconds, without leading zeros; t = -1 shows "0:0:0".
  static std::string CountdownText(int timeToDisplay);
  void OpenDailyPanel();
  void CloseDailyPanel();
  // Reads the stored state and draws it: the start of every showing.
  void Refresh();

  bool CallOperation(std::string_view name) override;

 protected:
  void Enabled() override;

 private:
  engine::Routine Countdown(int remainingTime);
  engine::RoutineHandle countdown_;
};

}  // namespace loom
