#include "game/level/LevelOutcomes.h"

#include "game/audio/SFXManager.h"
#include "game/level/GameController.h"
#include "game/services/AnalyticsEvents.h"
#include "game/shell/ChallengeRun.h"
#include "game/shell/Sample_Missions.h"

namespace loom {

void LevelOutcomes::Created() {
  stageStarted_ = GameController::stageStarted.Subscribe([](int stage) {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    ChallengeRun::RecordProgress(static_cast<float>(stage) / static_cast<float>(gc->totalStages + 1));
    AnalyticsEvents::Send(AnalyticsEvents::LevelStage(gc->curLevel, stage));
  });
  levelWon_ = GameController::levelWon.Subscribe([](int) {
    if (const GameController* gc = GameController::instance)
      AnalyticsEvents::Send(AnalyticsEvents::LevelComplete(gc->curLevel));
    Sample_Missions::UseOnLevelComplete();
    ChallengeRun::RecordProgress(1);
    SFXManager::PlayCue(SoundType::Win);
  });
}

void LevelOutcomes::Destroyed() {
  GameController::stageStarted.Unsubscribe(stageStarted_);
  GameController::levelWon.Unsubscribe(levelWon_);
}

}  // namespace loom
