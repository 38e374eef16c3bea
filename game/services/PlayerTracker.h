#pragma once
// Per-level counters kept for reporting. They start with the process; nothing in the game
// resets them, so timeSinceLevelStart counts from app start.
namespace loom {

class PlayerTracker {
 public:
  PlayerTracker() = delete;

  // Seconds counted by the ad timer.
  static inline int timeSinceLevelStart = 0;
  // Interstitials shown by the gameplay screen's ad break.
  static inline int lvlInterstitialCount = 0;
  static inline int lvlCoinUsedcount = 0;
  static inline int lvlRVCount = 0;

  static void resetLvlRecord();
};

}  // namespace loom
