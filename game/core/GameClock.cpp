#include "game/core/GameClock.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace loom {

using engine::Moment;

namespace {
Moment base;
double setAt = 0;

Moment Read() {
  return base.PlusSeconds(std::floor(engine::Time::realTime() - setAt));
}
}  // namespace

void GameClock::Set(Moment start) {
  base = start;
  setAt = engine::Time::realTime();
  Moment::SetClock(&Read);
}

void GameClock::Move(double seconds) { Set(Moment::Now().PlusSeconds(seconds)); }

std::optional<Moment> GameClock::ParseSetting(std::string_view text) {
  // A 'T' between date and time is taken too, so the setting needs no quotes on a command line.
  std::string t(text);
  if (t.size() == 19 && t[10] == 'T') t[10] = ' ';
  return Moment::Parse(t);
}

void GameClock::Reset() { Moment::SetClock({}); }

}  // namespace loom
