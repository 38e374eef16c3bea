#pragma once
// The challenge level being played, if any. While one runs, the gameplay scene plays it
// instead of the stored level and a win leaves the stored level where it was. Each section's
// levels keep their best solved fraction (stages sewn ÷ stages, 1 once won) in the store.
#include <string>

namespace loom {

enum class ChallengeSection { Extreme = 0, NightMare = 1 };

class ChallengeRun {
 public:
  ChallengeRun() = delete;

  static void Start(ChallengeSection section, int level);
  static void End();
  static bool Active() { return level_ > 0; }
  static int Level() { return level_; }
  static ChallengeSection Section() { return section_; }

  // 0 .. 1, the best reached so far.
  static float SolvedFraction(ChallengeSection section, int level);
  // Keeps the better of the stored and the new fraction for the running challenge.
  static void RecordProgress(float fraction);
  // "challengeSolved_Extreme_12": hundredths of a percent, 0 to 10000.
  static std::string ProgressKey(ChallengeSection section, int level);
  // The translation key of a section's name ("Extreme", "Nightmare").
  static const char* SectionKey(ChallengeSection section);

 private:
  static inline int level_ = 0;
  static inline ChallengeSection section_ = ChallengeSection::Extreme;
};

}  // namespace loom
