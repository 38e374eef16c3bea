/*
 * Converts moments to text and back at the store's edge, with the earliest moment standing in for
 * whatever cannot be read.
 */
#include "game/core/StoredMoment.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace loom {

using engine::Moment;

Moment StoredMoment::Read(std::string_view key) {
  const std::string text = engine::Store::Get().ReadString(key, "");
  // An absent value is normal, so it returns before the warning meant for malformed text.
  if (text.empty()) return Moment::Earliest();
  if (auto m = Moment::Parse(text)) return *m;
  engine::Log::Warning("Stored date-time '" + std::string(key) + "' is not of the form " +
                       "yyyy-MM-dd HH:mm:ss: '" + text + "'; read as 0001-01-01 00:00:00");
  return Moment::Earliest();
}

void StoredMoment::Write(std::string_view key, Moment value) {
  engine::Store::Get().WriteString(key, value.Format());
}

}  // namespace loom
