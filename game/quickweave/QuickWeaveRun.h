#pragma once
// The Quick Weave run being played, if any. While one runs, the gameplay scene plays its
// boards one after another instead of the stored level, the clock runs while play is not
// paused, and the run ends when the clock or the boards run out; the stored level and its
// progress stay as they were.
#include <memory>
#include <vector>

#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/quickweave/QuickWeaveRecords.h"

namespace loom {

class QuickWeaveRun {
 public:
  QuickWeaveRun() = delete;

  // A fresh run of `day`: the clock full, the score 0, the first board next. The boards are made
  // when the first is asked for.
  static void Start(int day);
  static void End();
  // Back to a fresh process: no run, no boards made (tests).
  static void Reset();
  static bool Active() { return active_; }
  static int Day() { return day_; }

  // The board to play now (a copy: the scene keeps it), made from the shipped levels 2 to
  // `lastLevel`; null when there is none (the boards could not be made, or all are played).
  static std::unique_ptr<LevelAssets> CurrentBoard(const PaletteAsset& palette, int lastLevel);
  static int BoardIndex() { return board_; }
  static int BoardCount() { return static_cast<int>(boards_.size()); }

  // The clock: seconds left, run down by play time.
  static float SecondsLeft() { return secondsLeft_; }
  static void Tick(float seconds);
  static bool TimeUp() { return secondsLeft_ <= 0; }

  // The score: the boards finished or ended, and what is woven on the board in play.
  static int Score() { return banked_ + woven_; }
  static void SetWoven(int pixels) { woven_ = pixels > 0 ? pixels : 0; }
  // The board in play is done: its pixels are banked and the next board is up.
  static void BoardWoven();
  // The deck filled: the board ends, its pixels banked less the penalty, the next board is up.
  static void BoardFilled();
  static int Penalties() { return penalties_; }
  // Whether a board is left to play.
  static bool BoardsLeft() { return board_ < BoardCount(); }

  // Records the run (once; later calls return the same outcome) and ends the clock.
  static const QuickWeaveRecords::Outcome& Finish();
  static bool Finished() { return finished_; }

 private:
  static inline bool active_ = false;
  static inline bool finished_ = false;
  static inline int day_ = 0;
  static inline int board_ = 0;
  static inline int banked_ = 0;
  static inline int woven_ = 0;
  static inline int penalties_ = 0;
  static inline float secondsLeft_ = 0;
  static inline bool made_ = false;
  static inline int madeDay_ = 0;  // the day the boards were made for
  static inline std::vector<std::unique_ptr<LevelAssets>> boards_;
  static inline QuickWeaveRecords::Outcome outcome_;
};

}  // namespace loom
