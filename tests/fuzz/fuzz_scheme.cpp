// The colour scheme reader.
#include "game/leveldata/ColorSchemeAsset.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  loomfuzz::SilenceLog();
  (void)loom::ColorSchemeAsset::FromText(loomfuzz::AsText(data, size), "fuzz");
  // libFuzzer may keep an input that returns 0 in its corpus; -1 rejects it.
  return 0;
}
