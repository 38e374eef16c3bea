// The settings reader: config.json's text through the parser and every setting's check.
#include "engine/assets/Resources.h"
#include "engine/services/AppConfig.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  loomfuzz::SilenceLog();
  if (auto json = engine::Resources::TryParseJson(loomfuzz::AsText(data, size), nullptr))
    (void)engine::AppConfig::FromJson(*json, "fuzz");
  return 0;
}
