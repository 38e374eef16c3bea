// The coil palette reader.
#include "game/leveldata/PaletteAsset.h"
#include "tests/fuzz/FuzzSupport.h"

// Rejected text is an ordinary outcome; a run fails only by crashing or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  loomfuzz::SilenceLog();
  (void)loom::PaletteAsset::FromText(loomfuzz::AsText(data, size), "fuzz");
  return 0;
}
