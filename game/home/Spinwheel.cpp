#include "game/home/Spinwheel.h"

#include "engine/store/Store.h"

namespace loom {

int Spinwheel::levelCompleteCountt() { return engine::Store::Get().ReadInt(kLevelCompleteCountKey, 0); }
void Spinwheel::SetlevelCompleteCountt(int value) {
  engine::Store::Get().WriteInt(kLevelCompleteCountKey, value);
}
int Spinwheel::totalLevelToGetSpin() { return engine::Store::Get().ReadInt(kTotalLevelToGetSpinKey, 5); }
void Spinwheel::SettotalLevelToGetSpin(int value) {
  engine::Store::Get().WriteInt(kTotalLevelToGetSpinKey, value);
}

}  // namespace loom
