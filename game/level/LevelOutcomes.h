#pragma once
// What a level's run leaves behind outside the screen: the analytics events, the missions'
// hooks, the challenge run's progress and the win cue. Listens to GameController's events on
// the gameplay scene, so the controller itself calls none of them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace loom {

class LevelOutcomes : public engine::Component {
 protected:
  void Created() override;
  void Destroyed() override;

 private:
  engine::Event<int>::Id stageStarted_ = 0;
  engine::Event<int>::Id levelWon_ = 0;
};

}  // namespace loom
