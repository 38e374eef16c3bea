#pragma once
// What a level's run leaves behind outside the screen: the analytics events, the missions'
// hooks, the challenge run's progress, the day the picture was woven and the win cue. Listens to GameController's events on
// the gameplay scene, so the controller itself calls none of them.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/services/Moment.h"

#include <optional>
#include <string>

namespace loom {

class LevelOutcomes : public engine::Component {
 public:
  // "wovenOn_12": the local date of the first win of level 12, as yyyyMMdd (20270104). Levels
  // won before dates were kept have none; a replay keeps the first date.
  static std::string WovenKey(int level);
  static std::optional<engine::Moment> WovenOn(int level);
  static void RecordWoven(int level, engine::Moment when);

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  engine::Event<int>::Id stageStarted_ = 0;
  engine::Event<int>::Id levelWon_ = 0;
};

}  // namespace loom
