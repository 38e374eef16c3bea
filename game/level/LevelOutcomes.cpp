/*
 * Turns the level events into saved results and notifications: challenge progress, analytics,
 * missions, the woven date and the win sound. Created subscribes and Destroyed unsubscribes, while
 * the static date functions work on the store without an instance.
 */
#include "game/level/LevelOutcomes.h"

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/audio/SFXManager.h"
#include "game/level/GameController.h"
#include "game/quickweave/QuickWeaveRun.h"
#include "game/services/AnalyticsEvents.h"
#include "game/shell/ChallengeRun.h"
#include "game/shell/Sample_Missions.h"

namespace loom {

std::string LevelOutcomes::WovenKey(int level) { return "wovenOn_" + std::to_string(level); }

// Splits the stored number by digits: 20270315 gives 2027, then 202703 % 100 = 3, then 15. Zero or
// less means no date.
std::optional<engine::Moment> LevelOutcomes::WovenOn(int level) {
  const int v = engine::Store::Get().ReadInt(WovenKey(level), 0);
  if (v <= 0) return std::nullopt;
  auto day = engine::Moment::FromParts(v / 10000, v / 100 % 100, v % 100);
  if (!day) engine::Log::Warning(WovenKey(level) + ": " + std::to_string(v) + " is not a date (yyyyMMdd); no date shown");
  return day;
}

void LevelOutcomes::RecordWoven(int level, engine::Moment when) {
  if (level < 1 || engine::Store::Get().ReadInt(WovenKey(level), 0) > 0) return;
  engine::Store::Get().WriteInt(WovenKey(level), when.Year() * 10000 + when.Month() * 100 + when.Day());
}

void LevelOutcomes::Created() {
  stageStarted_ = GameController::stageStarted.Subscribe([](int stage) {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    // The extra 1 keeps a started stage below full progress, which is left for the win: with
    // totalStages 3, stage 2 records 2 / 4 = 0.5. It also avoids dividing by zero.
    ChallengeRun::RecordProgress(static_cast<float>(stage) / static_cast<float>(gc->totalStages + 1));
    AnalyticsEvents::Send(AnalyticsEvents::LevelStage(gc->curLevel, stage));
  });
  levelWon_ = GameController::levelWon.Subscribe([](int) {
    if (const GameController* gc = GameController::instance)
      AnalyticsEvents::Send(AnalyticsEvents::LevelComplete(gc->curLevel));
    // A Quick Weave board is a band of a picture, not the picture.
    if (const GameController* gc = GameController::instance; gc && !QuickWeaveRun::Active())
      RecordWoven(gc->curLevel, engine::Moment::Now());
    Sample_Missions::UseOnLevelComplete();
    ChallengeRun::RecordProgress(1);
    SFXManager::PlayCue(SoundType::Win);
  });
}

// The events are static and outlive the scene, so handlers left behind would run again beside
// those of the next scene, sending each result twice.
void LevelOutcomes::Destroyed() {
  GameController::stageStarted.Unsubscribe(stageStarted_);
  GameController::levelWon.Unsubscribe(levelWon_);
}

}  // namespace loom
