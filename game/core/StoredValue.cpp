#include "game/core/StoredValue.h"

#include <climits>

#include "engine/store/Store.h"

namespace loom {

StoredValue StoredValue::Read(std::string_view key) {
  const engine::Store& store = engine::Store::Get();
  // The store answers a key of the wrong kind with the fallback it was given, so a value is
  // whole (or text) exactly when two different fallbacks give the same answer. The probe is
  // one no progress value takes, so a sound read costs one lookup.
  constexpr int kProbe = INT_MIN + 1;
  const int first = store.ReadInt(key, kProbe);
  if (first != kProbe || store.ReadInt(key, 0) == kProbe) return {Kind::Whole, first, {}};
  if (!store.Has(key)) return {};
  std::string text = store.ReadString(key, "");
  if (!text.empty() || store.ReadString(key, "?").empty()) return {Kind::Text, 0, std::move(text)};
  return {Kind::Other, 0, {}};
}

std::string StoredValue::Describe() const {
  switch (kind) {
    case Kind::Whole: return std::to_string(whole);
    case Kind::Text: return "'" + text + "'";
    case Kind::Other: return "(neither a whole number nor a text)";
    case Kind::Absent: break;
  }
  return "nothing";
}

}  // namespace loom
