/*
 * Holds one timed run as static state: the board in play, the clock, and the score in two parts,
 * pixels banked from ended boards and pixels woven on the current one. Start zeroes these,
 * CurrentBoard builds the day's boards on first request, and BoardWoven or BoardFilled moves on to
 * the next.
 */
#include "game/quickweave/QuickWeaveRun.h"

#include "engine/core/Log.h"
#include "game/quickweave/QuickWeave.h"

namespace loom {

void QuickWeaveRun::Start(int day) {
  active_ = true;
  finished_ = false;
  day_ = day;
  board_ = 0;
  banked_ = 0;
  woven_ = 0;
  penalties_ = 0;
  secondsLeft_ = QuickWeave::kSeconds;
  // The same day makes the same boards: a second run of the day keeps them.
  if (made_ && day != madeDay_) {
    boards_.clear();
    made_ = false;
  }
}

void QuickWeaveRun::End() {
  active_ = false;
  finished_ = false;
}

void QuickWeaveRun::Reset() {
  End();
  boards_.clear();
  made_ = false;
}

std::unique_ptr<LevelAssets> QuickWeaveRun::CurrentBoard(const PaletteAsset& palette, int lastLevel) {
  if (!made_) {
    QuickWeave::Run run = QuickWeave::BuildRun(day_, palette, lastLevel);
    if (!run.error.empty()) engine::Log::Error("QuickWeaveRun: " + run.error);
    boards_ = std::move(run.levels);
    // Set even when the build gave no boards, so a failed day is not built again on each call.
    made_ = true;
    madeDay_ = day_;
  }
  if (!BoardsLeft()) return nullptr;
  return std::make_unique<LevelAssets>(*boards_[static_cast<std::size_t>(board_)]);
}

void QuickWeaveRun::Tick(float seconds) {
  if (!active_ || finished_ || seconds <= 0) return;
  secondsLeft_ = secondsLeft_ > seconds ? secondsLeft_ - seconds : 0;
}

void QuickWeaveRun::BoardWoven() {
  banked_ += woven_;
  woven_ = 0;
  ++board_;
}

void QuickWeaveRun::BoardFilled() {
  // The penalty comes off the whole score: 100 banked and 20 woven leave 90, while 25 in all leave
  // 0.
  banked_ = QuickWeave::AfterPenalty(banked_ + woven_);
  woven_ = 0;
  ++penalties_;
  ++board_;
}

const QuickWeaveRecords::Outcome& QuickWeaveRun::Finish() {
  if (!finished_) {
    finished_ = true;
    outcome_ = QuickWeaveRecords::Finish(day_, Score());
  }
  return outcome_;
}

}  // namespace loom
