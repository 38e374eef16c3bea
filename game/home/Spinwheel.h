#pragma once
// The spin wheel's stored counters, read and written through the store on every access. The
// wheel's panel and spin are a home feature of their own; the win sequence counts won levels
// here and the home screen shows the same progress.
namespace loom {

class Spinwheel {
 public:
  static constexpr const char* kLevelCompleteCountKey = "levelCompleteCount";
  static constexpr const char* kTotalLevelToGetSpinKey = "totalLevelToGetSpin";

  // Levels won since the last free spin (not capped).
  static int levelCompleteCountt();
  static void SetlevelCompleteCountt(int value);
  // Won levels a free spin needs (5, then 10 from the second free spin on).
  static int totalLevelToGetSpin();
  static void SettotalLevelToGetSpin(int value);

  static bool IsSpinwheelAvailable() { return levelCompleteCountt() >= totalLevelToGetSpin(); }
};

}  // namespace loom
