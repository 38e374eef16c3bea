#pragma once
// What Quick Weave keeps: the best score of the day and of all time, the streak of days
// played in a row, and the day whose first run was paid. Every value is written the moment a
// run ends, so a restart, or a killed process, keeps it.
namespace loom {

class QuickWeaveRecords {
 public:
  struct Outcome {
    int score = 0;
    int bestToday = 0;
    int bestEver = 0;
    int streak = 0;  // days played in a row, this one included
    int coins = 0;   // paid for this run: only the day's first that earns a coin pays
    bool newBestToday = false;
    bool newBestEver = false;
  };
  // Records a finished run of `day`; a negative score counts as 0.
  static Outcome Finish(int day, int score);

  static int BestToday(int day);
  static int BestEver();
  // The streak as it stands on `day`: 0 once a whole day has gone by unplayed.
  static int Streak(int day);
  // Whether a run of `day` would still be paid.
  static bool RewardWaiting(int day);
};

}  // namespace loom
