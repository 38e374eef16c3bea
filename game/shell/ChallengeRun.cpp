/*
 * Holds the running challenge in memory and each level's best result in the store. Level 0 stands
 * for no challenge, so RecordProgress writes nothing before Start, after End, or when Start was
 * given a level of 0 or less.
 */
#include "game/shell/ChallengeRun.h"

#include <algorithm>
#include <cmath>

#include "engine/store/Store.h"

namespace loom {

namespace {
constexpr int kWhole = 10000;
}

void ChallengeRun::Start(ChallengeSection section, int level) {
  section_ = section;
  level_ = std::max(0, level);
}

void ChallengeRun::End() { level_ = 0; }

const char* ChallengeRun::SectionKey(ChallengeSection section) {
  return section == ChallengeSection::NightMare ? "Nightmare" : "Extreme";
}

std::string ChallengeRun::ProgressKey(ChallengeSection section, int level) {
  return std::string("challengeSolved_") + SectionKey(section) + "_" + std::to_string(level);
}

float ChallengeRun::SolvedFraction(ChallengeSection section, int level) {
  const int stored = engine::Store::Get().ReadInt(ProgressKey(section, level), 0);
  return static_cast<float>(std::clamp(stored, 0, kWhole)) / kWhole;
}

void ChallengeRun::RecordProgress(float fraction) {
  // Written as a negated test so that NaN is refused too, since NaN >= 0 is false.
  if (!Active() || !(fraction >= 0)) return;
  // Two stages of three, 0.6667, are kept as 6667; whole numbers make the comparison below exact.
  const int value = static_cast<int>(std::lround(std::min(fraction, 1.f) * kWhole));
  const std::string key = ProgressKey(section_, level_);
  engine::Store& store = engine::Store::Get();
  if (value > store.ReadInt(key, 0)) store.WriteInt(key, value);
}

}  // namespace loom
