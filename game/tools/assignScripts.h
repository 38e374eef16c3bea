#pragma once
// Developer tool: reads the translation table and gives every text display of the open scenes
// whose text is a key a LocalizeText, so it is translated at run time.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace loom {

class assignScripts : public engine::Component {
 public:
  static constexpr char CSV_SEPARATORS[] = {','};
  std::optional<std::string> csvFile;  // the table's text (nullopt: not set up)
  std::map<std::string, std::map<std::string, std::string>> _localizationData;
  std::vector<std::string> keys;
  std::string allKeys;

  void assignScript();

  bool CallOperation(std::string_view name) override;

 private:
  void LoadCSV();
};

}  // namespace loom
