// The translation table and its formatter: the text is loaded as a table, then every entry of
// every language is looked up with numbers and a text as arguments (the Arabic digits too), and
// the first line is also used as a format of its own.
#include <algorithm>
#include <span>
#include <string>

#include "game/i18n/CompositeFormat.h"
#include "game/i18n/TranslationTable.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  loomfuzz::SilenceLog();
  const auto text = loomfuzz::AsText(data, size);
  const loom::FormatArg args[] = {12, -3.5f, 0.25, std::string("x{0}")};
  const std::span<const loom::FormatArg> all(args);

  loom::TranslationTable table;
  table.Load(text, "fuzz.csv");
  for (const std::string& language : table.LoadedLanguages()) {
    const auto keys = table.Keys(language);
    for (std::size_t i = 0; i < std::min<std::size_t>(keys.size(), 64); ++i) {
      (void)table.translation(language, keys[i]);
      (void)table.translation(language, keys[i], all);
    }
  }
  (void)table.translation("Arabic", text.substr(0, text.find('\n')), all);

  const auto line = text.substr(0, std::min(text.find('\n'), std::size_t{4096}));
  (void)loom::CompositeFormat::Format(line, all);
  (void)loom::CompositeFormat::PlaceholderIndices(line);
  return 0;
}
