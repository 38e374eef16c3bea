#include "game/quickweave/QuickWeaveRecords.h"

#include <algorithm>

#include "engine/store/Store.h"
#include "game/quickweave/QuickWeave.h"

namespace loom {

namespace {

// A value a damaged store holds below zero reads as none.
int Stored(const char* key, int fallback = 0) {
  return std::max(engine::Store::Get().ReadInt(key, fallback), 0);
}
void Write(const char* key, int value) { engine::Store::Get().WriteInt(key, value); }

constexpr int kNever = -2;  // a day before any: no run was ever recorded

}  // namespace

int QuickWeaveRecords::BestToday(int day) {
  return engine::Store::Get().ReadInt("quickWeaveBestDay", kNever) == day ? Stored("quickWeaveBestToday") : 0;
}

int QuickWeaveRecords::BestEver() { return Stored("quickWeaveBestEver"); }

int QuickWeaveRecords::Streak(int day) {
  const int last = engine::Store::Get().ReadInt("quickWeaveStreakDay", kNever);
  return last == day || last == day - 1 ? Stored("quickWeaveStreak") : 0;
}

bool QuickWeaveRecords::RewardWaiting(int day) {
  return engine::Store::Get().ReadInt("quickWeavePaidDay", kNever) != day;
}

QuickWeaveRecords::Outcome QuickWeaveRecords::Finish(int day, int score) {
  Outcome out;
  out.score = std::max(score, 0);
  // A run too short to earn a coin leaves the day's reward for the next.
  if (RewardWaiting(day) && QuickWeave::RewardCoins(out.score) > 0) {
    out.coins = QuickWeave::RewardCoins(out.score);
    Write("quickWeavePaidDay", day);
  }
  const int today = BestToday(day);
  out.newBestToday = out.score > today;
  out.bestToday = std::max(out.score, today);
  Write("quickWeaveBestDay", day);
  Write("quickWeaveBestToday", out.bestToday);
  const int ever = BestEver();
  out.newBestEver = out.score > ever;
  out.bestEver = std::max(out.score, ever);
  Write("quickWeaveBestEver", out.bestEver);
  const int last = engine::Store::Get().ReadInt("quickWeaveStreakDay", kNever);
  const int streak = Streak(day);
  out.streak = last == day ? std::max(streak, 1) : streak + 1;
  Write("quickWeaveStreak", out.streak);
  Write("quickWeaveStreakDay", day);
  return out;
}

}  // namespace loom
