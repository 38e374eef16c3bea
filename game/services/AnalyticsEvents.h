#pragma once
// The game's design events: one colon-separated identifier each, built here so every sender
// spells them the same way, and sent at once (nothing is queued by the game).
//
//   AnalyticsEvents::Send(AnalyticsEvents::LevelStart(curLevel));
#include <string>
#include <string_view>

namespace loom {

class AnalyticsEvents {
 public:
  AnalyticsEvents() = delete;

  // Level events carry the level played (which may differ from the stored level).
  static std::string LevelStart(int levelPlayed);
  static std::string LevelStage(int levelPlayed, int stageIndex);
  static std::string LevelComplete(int levelPlayed);

  // Ad events start with "<product>:<version>:" and end with the stored level.
  static std::string WatchAdStart(std::string_view rewardKey);
  static std::string WatchAdNotAvailable();
  static std::string WatchAdComplete(std::string_view rewardKey);
  static std::string DoubleReward();

  // Starts the analytics service unless it is already running.
  static void StartService();
  static void Send(std::string_view event);

 private:
  // "<product>:<version>:<middle>:<stored level>"
  static std::string AppEvent(std::string_view middle);
};

}  // namespace loom
