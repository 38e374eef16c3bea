#include "game/core/GlobalValues.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextNumber.h"
#include "engine/store/Store.h"
#include "game/core/RC_Handler.h"
#include "game/core/StoredValue.h"

namespace loom {
namespace {
void Set(const char* key, int value) { engine::Store::Get().WriteInt(key, value); }

// What a stored value may be. Outside it, a value is put back to the nearest bound, or to the
// default when `toDefault` (a scheme number has no "nearest" meaning).
struct Rule {
  int low = INT_MIN;
  int high = INT_MAX;
  bool toDefault = false;
  const char* outside = nullptr;  // why a value outside is wrong; null: "is below / above N"
};

// A stored value no code would write (a damaged or hand-edited store) is put back at its first
// read, with one warning, so it cannot stop every later launch: a number out of range, a text
// (a whole number written as text keeps its number), a fraction or any other kind. An absent
// key reads `fallback` and writes nothing.
int Read(const char* key, int fallback, const Rule& rule = {}) {
  const StoredValue stored = StoredValue::Read(key);
  if (stored.kind == StoredValue::Kind::Absent) return std::clamp(fallback, rule.low, rule.high);
  std::string why;
  int value = fallback;
  if (stored.kind == StoredValue::Kind::Whole) {
    value = stored.whole;
  } else if (auto number = stored.kind == StoredValue::Kind::Text
                               ? engine::NumberFromText<int>(stored.text)
                               : std::nullopt) {
    value = *number;
    why = "is text, not an integer";
  } else {
    why = "is not a whole number";
  }
  if (value < rule.low || value > rule.high) {
    if (why.empty())
      why = rule.outside ? rule.outside
            : value < rule.low ? "is below " + std::to_string(rule.low)
                               : "is above " + std::to_string(rule.high);
    value = rule.toDefault ? fallback : std::clamp(value, rule.low, rule.high);
  }
  if (why.empty()) return value;
  engine::Log::Warning("GlobalValues: stored " + std::string(key) + " " + stored.Describe() + " " +
                       why + "; repaired to " + std::to_string(value));
  Set(key, value);
  return value;
}

const Rule kCount{0, INT_MAX};
}  // namespace

int GlobalValues::Level() { return Read("Level", 1, {1, kMaxLevel}); }
void GlobalValues::SetLevel(int v) { Set("Level", std::clamp(v, 1, kMaxLevel)); }
int GlobalValues::CurColorScheme() {
  return Read("CurColorScheme", 0,
              {0, kColorSchemeCount - 1, true, "is not a shipped colour scheme (0 to 2)"});
}
void GlobalValues::SetCurColorScheme(int v) { Set("CurColorScheme", v); }
int GlobalValues::Coins() { return Read("coin", 150, kCount); }
void GlobalValues::SetCoins(int v) { Set("coin", v); }
int GlobalValues::UndoCount() { return Read("UndoCount", RC_Handler::defaultUndo, kCount); }
void GlobalValues::SetUndoCount(int v) { Set("UndoCount", v); }
int GlobalValues::ExtraSpaceCount() {
  return Read("ExtraSpaceCount", RC_Handler::defaultExtraSpace, kCount);
}
void GlobalValues::SetExtraSpaceCount(int v) { Set("ExtraSpaceCount", v); }
int GlobalValues::SwapsCount() { return Read("SwapsCount", RC_Handler::defaultSwaps, kCount); }
void GlobalValues::SetSwapsCount(int v) { Set("SwapsCount", v); }
int GlobalValues::MagnetCount() { return Read("MagnetCount", RC_Handler::defaultMagnet, kCount); }
void GlobalValues::SetMagnetCount(int v) { Set("MagnetCount", v); }
int GlobalValues::ChosenSkin() {
  return Read("ChosenSkin", kSkinFollowsLevel,
              {kSkinFollowsLevel, kSkinSchemeCount - 1, true, "is not a shipped theme"});
}
void GlobalValues::SetChosenSkin(int v) { Set("ChosenSkin", v); }
int GlobalValues::OwnedSkins() {
  return Read("OwnedSkins", 0, {0, (1 << kSkinSchemeCount) - 1, true, "names themes not shipped"});
}
void GlobalValues::SetOwnedSkins(int v) { Set("OwnedSkins", v); }
int GlobalValues::SkinInUse() {
  const int skin = ChosenSkin();
  return skin >= 0 && (OwnedSkins() >> skin & 1) ? skin : kSkinFollowsLevel;
}
bool GlobalValues::isRated() { return Read("isRated", 0) == 1; }
void GlobalValues::SetisRated(bool v) { Set("isRated", v ? 1 : 0); }
bool GlobalValues::ColourSymbols() { return Read("ColourSymbols", 0) == 1; }
void GlobalValues::SetColourSymbols(bool on) {
  const bool was = ColourSymbols();
  Set("ColourSymbols", on ? 1 : 0);
  if (was != on) ColourSymbolsChanged.Raise(on);
}

const int GlobalValues::shippedLevels = LOOM_SHIPPED_LEVELS;
int GlobalValues::totalLevels = LOOM_SHIPPED_LEVELS;

void GlobalValues::ResetRuntime() {
  totalLevels = shippedLevels;
  coilCount = 0;
  sessionLevelCount = 0;
  isGamePause = false;
  isExtraSpaceBtnCheck = false;
  SpaceOutAnim = false;
}

}  // namespace loom
