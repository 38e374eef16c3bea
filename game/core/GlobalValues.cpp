#include "game/core/GlobalValues.h"

#include "engine/store/Store.h"
#include "game/core/RC_Handler.h"

namespace loom {
namespace {
int Get(const char* key, int fallback) { return engine::Store::Get().ReadInt(key, fallback); }
void Set(const char* key, int value) { engine::Store::Get().WriteInt(key, value); }
}  // namespace

int GlobalValues::Level() { return Get("Level", 1); }
void GlobalValues::SetLevel(int v) { Set("Level", v); }
int GlobalValues::CurColorScheme() { return Get("CurColorScheme", 0); }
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
bool GlobalValues::isRated() { return Get("isRated", 0) == 1; }
void GlobalValues::SetisRated(bool v) { Set("isRated", v ? 1 : 0); }

void GlobalValues::ResetRuntime() {
  totalLevels = 30;
  coilCount = 0;
  sessionLevelCount = 0;
  isGamePause = false;
  isExtraSpaceBtnCheck = false;
  SpaceOutAnim = false;
}

}  // namespace loom
