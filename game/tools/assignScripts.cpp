/*
 * Turns the first cell of each table line into a key, then gives a LocalizeText to the text
 * displays whose current text equals one of those keys. assignScript is the entry point, also
 * reachable by name through CallOperation, and it reloads the table on each run before it looks at
 * the scene.
 */
#include "game/tools/assignScripts.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/i18n/LocalizeText.h"
#include "game/i18n/TranslationTable.h"

namespace loom {

void assignScripts::LoadCSV() {
  _localizationData.clear();
  if (!csvFile) return;
  const auto lines = TranslationTable::SplitLines(*csvFile);
  if (lines.empty()) return;
  keys.clear();
  // The heading row's first cell becomes a key as well; it matches no label in practice.
  for (const auto& line : lines) {
    const auto cells = TranslationTable::SplitCells(line);
    if (!cells.empty()) keys.emplace_back(TranslationTable::Trim(cells.front()));
  }
}

void assignScripts::assignScript() {
  LoadCSV();
  const auto texts = engine::FindAll<engine::Text>(true);
  engine::Log::Info("get keys called and got total of " + std::to_string(texts.size()) +
                    " keys");
  for (engine::Text* text : texts) {
    // The match is exact: keys were trimmed on loading but the display's text is not, so a label
    // with stray spaces is skipped.
    if (std::find(keys.begin(), keys.end(), text->text()) == keys.end()) continue;
    // Lets the tool run again without adding a second LocalizeText.
    if (text->Get<LocalizeText>()) continue;
    text->node()->Add<LocalizeText>();
  }
}

bool assignScripts::CallOperation(std::string_view name) {
  static constexpr engine::Operation<assignScripts> ops[] = {
      {"assignScript", &assignScripts::assignScript}};
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
