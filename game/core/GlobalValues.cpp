/*
 * Maps the player's progress onto integer keys in the store, each with a fallback for a key not
 * yet written. Level and colour scheme are also range-checked on reading, and a bad value is
 * overwritten through one shared helper. The run-time flags never touch the store.
 */
#include "game/core/GlobalValues.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/core/RC_Handler.h"

namespace loom {
namespace {
int Get(const char* key, int fallback) { return engine::Store::Get().ReadInt(key, fallback); }
void Set(const char* key, int value) { engine::Store::Get().WriteInt(key, value); }

// A stored value no code would write (a damaged or hand-edited store) is put back to `repaired`
// at its first read, with one warning, so it cannot stop every later launch.
int Repair(const char* key, int stored, int repaired, const char* rule) {
  // The warning comes once per bad value because the write below makes the next read pass its
  // check.
  engine::Log::Warning("GlobalValues: stored " + std::string(key) + " " + std::to_string(stored) +
                       " " + rule + "; repaired to " + std::to_string(repaired));
  Set(key, repaired);
  return repaired;
}
}  // namespace

int GlobalValues::Level() {
  const int v = Get("Level", 1);
  // A stored -3, for example, is replaced by 1 and 1 is returned.
  return v >= 1 ? v : Repair("Level", v, 1, "is below 1");
}
void GlobalValues::SetLevel(int v) { Set("Level", v); }
int GlobalValues::CurColorScheme() {
  const int v = Get("CurColorScheme", 0);
  // Valid schemes are 0 to 2, so a stored 3 already falls back to 0.
  return v >= 0 && v < kColorSchemeCount
             ? v
             : Repair("CurColorScheme", v, 0, "is not a shipped colour scheme (0 to 2)");
}
void GlobalValues::SetCurColorScheme(int v) { Set("CurColorScheme", v); }
int GlobalValues::Coins() { return Get("coin", 150); }
void GlobalValues::SetCoins(int v) { Set("coin", v); }
int GlobalValues::UndoCount() { return Get("UndoCount", RC_Handler::defaultUndo); }
void GlobalValues::SetUndoCount(int v) { Set("UndoCount", v); }
int GlobalValues::ExtraSpaceCount() { return Get("ExtraSpaceCount", RC_Handler::defaultExtraSpace); }
void GlobalValues::SetExtraSpaceCount(int v) { Set("ExtraSpaceCount", v); }
int GlobalValues::SwapsCount() { return Get("SwapsCount", RC_Handler::defaultSwaps); }
void GlobalValues::SetSwapsCount(int v) { Set("SwapsCount", v); }
int GlobalValues::MagnetCount() { return Get("MagnetCount", RC_Handler::defaultMagnet); }
void GlobalValues::SetMagnetCount(int v) { Set("MagnetCount", v); }
// The store holds the flag as an integer, and anything other than exactly 1 reads as false.
bool GlobalValues::isRated() { return Get("isRated", 0) == 1; }
void GlobalValues::SetisRated(bool v) { Set("isRated", v ? 1 : 0); }

// These values repeat the initialisers in the header, so change both together. Stored progress is
// left alone.
void GlobalValues::ResetRuntime() {
  totalLevels = 30;
  coilCount = 0;
  sessionLevelCount = 0;
  isGamePause = false;
  isExtraSpaceBtnCheck = false;
  SpaceOutAnim = false;
}

}  // namespace loom
