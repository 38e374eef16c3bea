/*
 * Each call goes straight to the store and keeps no copy; until something is written, the count
 * reads 0 and the target 5.
 */
#include "game/shell/SpinCounter.h"

#include "engine/store/Store.h"

namespace loom {

int SpinCounter::Count() { return engine::Store::Get().ReadInt("levelCompleteCount", 0); }
void SpinCounter::SetCount(int value) { engine::Store::Get().WriteInt("levelCompleteCount", value); }
int SpinCounter::Target() { return engine::Store::Get().ReadInt("totalLevelToGetSpin", 5); }
void SpinCounter::SetTarget(int value) { engine::Store::Get().WriteInt("totalLevelToGetSpin", value); }

}  // namespace loom
