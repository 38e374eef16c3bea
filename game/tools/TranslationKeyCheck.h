#pragma once
// Keeps the screens, the code and the translation table in step: collects every key the game
// looks up (the LocalizeText labels of every scene, built headless; the keys the code asks for,
// read from its sources; the stage hints of the shipped levels) and compares them with the
// table's rows.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace loom {

struct KeyUse {
  std::string key;
  std::string where;  // "Home: SplashCanvas/Tagline", "code", "Levels/3 stage 0"
};

struct TableRow {
  std::string key;
  int line = 0;  // 1-based line of the table text
};

struct KeyCheckReport {
  std::vector<KeyUse> missing;            // looked up, but no row (first use of each key)
  std::vector<TableRow> unused;           // rows nothing looks up
  std::vector<std::string> tableProblems; // "translations.csv line 7: ..."
  std::size_t keysUsed = 0;
  std::size_t rows = 0;
  // Missing keys and a malformed table always fail; unused rows only when `strict`.
  bool ok(bool strict = false) const {
    return missing.empty() && tableProblems.empty() && (!strict || unused.empty());
  }
};

class TranslationKeyCheck {
 public:
  // Reads the table's rows with their line numbers. Lines the loader would misread are noted
  // as problems naming `source` and the line (no heading, no language column, an empty key, more
  // cells than the heading, a repeated key). False when there is no table at all.
  bool LoadTable(std::string_view text, std::string_view source);

  void Use(std::string key, std::string where);
  // Every LocalizeText of the loaded scenes, hidden ones included: its key, else its text.
  void CollectLoadedScenes(std::string_view sceneName);
  // Loads every registered scene in turn (a frame each) and collects its labels.
  void CollectAllScenes();
  // The keys the code asks for, read from the sources under `sourceRoot` (SourceKeys): every
  // text handed to a translation call, and every literal of the code that is a row of the
  // table (a key handed on in a field or a table before it is translated), so call LoadTable
  // first; then the titles and hints of levels 1 … GlobalValues::totalLevels. False (nothing collected
  // from code) when `sourceRoot` holds no game sources.
  bool CollectCodeKeys(const std::filesystem::path& sourceRoot = DefaultSourceRoot());
  // The source tree this build was made from.
  static std::filesystem::path DefaultSourceRoot();

  KeyCheckReport Check() const;
  static std::string Describe(const KeyCheckReport& report, bool strict = false);

  // Every key found so far with the places that use it, in key order.
  const std::map<std::string, std::vector<std::string>>& uses() const { return uses_; }
  const std::vector<TableRow>& rows() const { return rows_; }

 private:
  std::map<std::string, std::vector<std::string>> uses_;
  std::vector<KeyUse> order_;  // first use of each key, in the order found
  std::vector<TableRow> rows_;
  std::vector<std::string> problems_;
};

}  // namespace loom
