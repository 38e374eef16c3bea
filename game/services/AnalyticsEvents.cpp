/*
 * Builds event names as plain strings and hands them to the analytics service. Building and
 * sending are separate steps, so a name has no effect until it is passed to Send. Level events use
 * the caller's number, while ad events share AppEvent, which reads the title, version and stored
 * level at the moment of the call.
 */
#include "game/services/AnalyticsEvents.h"

#include "engine/services/Services.h"
#include "game/core/GlobalValues.h"

namespace loom {

std::string AnalyticsEvents::LevelStart(int levelPlayed) {
  return "LevelStart:" + std::to_string(levelPlayed);
}

// Level 12 at stage 3 gives "Level:12:Stages:3".
std::string AnalyticsEvents::LevelStage(int levelPlayed, int stageIndex) {
  return "Level:" + std::to_string(levelPlayed) + ":Stages:" + std::to_string(stageIndex);
}

std::string AnalyticsEvents::LevelComplete(int levelPlayed) {
  return "LevelComplete:" + std::to_string(levelPlayed);
}

// The middle may hold colons of its own: "Watch Ad Start:Revive" at stored level 7 ends the name
// with ":Watch Ad Start:Revive:7".
std::string AnalyticsEvents::AppEvent(std::string_view middle) {
  const auto& app = engine::Services::Application();
  std::string out = app.Title();
  out += ':';
  out += app.Version();
  out += ':';
  out += middle;
  out += ':';
  out += std::to_string(GlobalValues::Level());
  return out;
}

std::string AnalyticsEvents::WatchAdStart(std::string_view rewardKey) {
  return AppEvent("Watch Ad Start:" + std::string(rewardKey));
}

std::string AnalyticsEvents::WatchAdNotAvailable() { return AppEvent("Watch Ad Start:Ad Not Available"); }

std::string AnalyticsEvents::WatchAdComplete(std::string_view rewardKey) {
  return AppEvent("Watch Ad Complete:" + std::string(rewardKey));
}

std::string AnalyticsEvents::DoubleReward() { return AppEvent("Watch Ad:Double Reward"); }

void AnalyticsEvents::StartService() {
  auto& analytics = engine::Services::Analytics();
  if (!analytics.IsInitialized()) analytics.Initialize();
}

void AnalyticsEvents::Send(std::string_view event) { engine::Services::Analytics().DesignEvent(event); }

}  // namespace loom
