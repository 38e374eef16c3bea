#pragma once
// The seven mission hooks. The game raises them where the events happen: the coin wallet
// (coins gained and spent), the level controller (a stage and a level completed); the boosters
// raise OnUndo, OnExtraLane and OnSkip when Undo, Extra space or a level skip is used. The
// Use* operations raise them by hand (scripts and tests).
#include "engine/core/Event.h"

namespace loom {

class Sample_Missions {
 public:
  static inline engine::Event<> OnUndo;
  static inline engine::Event<> OnExtraLane;
  static inline engine::Event<> OnSkip;
  static inline engine::Event<> OnLevelComplete;
  static inline engine::Event<> OnLaneComplete;
  static inline engine::Event<int> OnCoinsGet;
  static inline engine::Event<int> OnCoinsUsed;

  static void UseUndo() { OnUndo.Raise(); }
  static void UseExtraLane() { OnExtraLane.Raise(); }
  static void UseSkip() { OnSkip.Raise(); }
  static void UseOnLevelComplete() { OnLevelComplete.Raise(); }
  static void UseOnLaneComplete() { OnLaneComplete.Raise(); }
  static void GetCoins(int amount) { OnCoinsGet.Raise(amount); }
  static void UseCoins(int amount) { OnCoinsUsed.Raise(amount); }
};

}  // namespace loom
