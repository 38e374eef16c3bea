#pragma once

namespace loom {

enum class SoundType : int {
  BG = 0,
  Click = 1,
  CoinCollect = 2,
  Completion = 3,
  Win = 4,
  FailedLevels = 5,
  NewOpenPanel = 6,
  TapCoil = 7,
  MergeCoil = 8,
  StartThread = 9,
  completionClap = 10,
  Star = 11,
  SingleCoin = 12,
};

// The cue's sound file under assets/Sounds.
const char* SoundFileName(SoundType type);

}  // namespace loom
