/*
 * Compares the keys the game looks up with the rows of its translation table and writes the
 * difference as text. LoadTable fills the rows, the collecting methods all pass through Use, and
 * Check reads both sides without changing them. The table has to be loaded before CollectCodeKeys,
 * which picks literals by its rows, while scenes can be collected before or after. Uses add up
 * over calls, whereas LoadTable starts its rows and problems afresh.
 */
#include "game/tools/TranslationKeyCheck.h"

#include <memory>
#include <set>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/services/OfflineHttp.h"
#include "engine/services/Services.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/GlobalValues.h"
#include "game/i18n/Languages.h"
#include "game/i18n/LocalizeText.h"
#include "game/i18n/TranslationTable.h"
#include "game/home/LevelTitles.h"
#include "game/leveldata/LevelAssets.h"
#include "game/tools/SourceKeys.h"

namespace loom {

namespace {

// Climbs from the node to its root and puts each parent in front, giving a path such as
// "Canvas/Panel/Label".
std::string PathOf(const engine::Node* node) {
  std::string path = node->name();
  for (engine::Transform* p = node->transform().parent(); p; p = p->parent())
    path = p->node()->name() + "/" + path;
  return path;
}

}  // namespace

bool TranslationKeyCheck::LoadTable(std::string_view text, std::string_view source) {
  rows_.clear();
  problems_.clear();
  const std::string src(source);
  auto problem = [&](int line, const std::string& what) {
    problems_.push_back(src + " line " + std::to_string(line) + ": " + what);
  };
  // The heading's width is the limit that later rows are measured against.
  std::size_t headingCells = 0;
  bool heading = true;
  // The transparent comparison lets the count-of-one pass below search with a string_view.
  std::map<std::string, int, std::less<>> seen;
  int lineNo = 0;
  std::size_t pos = 0;
  // `<=` together with `end + 1` handles a last line without a newline: for "a\nb" `pos` goes 0,
  // 2, 4 and stops past size 3. A final newline just adds one empty round, which is skipped.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = TranslationTable::Trim(text.substr(pos, end - pos));
    ++lineNo;
    pos = end + 1;
    if (line.empty()) continue;
    const auto cells = TranslationTable::SplitCells(line);
    if (heading) {
      heading = false;
      headingCells = cells.size();
      bool anyLanguage = false;
      // One recognised language in any cell is enough. A heading without one is noted, but the
      // rows are still read so their problems show up in the same run.
      for (const auto& c : cells) anyLanguage = anyLanguage || LanguageFromName(c).has_value();
      if (!anyLanguage) problem(lineNo, "the heading names no language column");
      continue;
    }
    const std::string key(TranslationTable::Trim(cells.empty() ? "" : cells.front()));
    if (key.empty()) {
      problem(lineNo, "the row has an empty key");
      continue;
    }
    // Only surplus cells are noted, not missing ones. The row is kept either way, so its key does
    // not also turn up as missing.
    if (cells.size() > headingCells)
      problem(lineNo, "key '" + key + "' has " + std::to_string(cells.size()) +
                          " cells but the heading has " + std::to_string(headingCells) +
                          " (a comma inside a text?)");
    // The first line stays on record, so a third copy also points back to it. Repeats are still
    // added to rows_ and counted there.
    if (auto it = seen.find(key); it != seen.end())
      problem(lineNo, "key '" + key + "' repeats line " + std::to_string(it->second));
    else
      seen.emplace(key, lineNo);
    rows_.push_back({key, lineNo});
  }
  // Still waiting for a heading means no line had content, the one case that returns false. Other
  // faults go to problems_ and still return true.
  if (heading) {
    problems_.push_back(src + ": the table is empty");
    return false;
  }
  // A count-of-one row is read only through its key's own row.
  for (const auto& row : rows_) {
    // Done after all rows are read, because the key's own row may stand below its count-of-one
    // row.
    const std::string_view base = TranslationTable::OneKeyBase(row.key);
    if (!base.empty() && !seen.count(base))
      problem(row.line, "key '" + row.key + "' is the count-of-one text of '" + std::string(base) +
                            "', which has no row");
  }
  return true;
}

void TranslationKeyCheck::Use(std::string key, std::string where) {
  std::string_view trimmed = TranslationTable::Trim(key);
  if (trimmed.empty()) return;  // an empty label looks nothing up
  std::string k(trimmed);
  // Indexing creates the entry, so an empty list marks the first use. That use goes into order_
  // with a copy of `where` before the string is moved away.
  auto& places = uses_[k];
  if (places.empty()) order_.push_back({k, where});
  places.push_back(std::move(where));
}

void TranslationKeyCheck::CollectLoadedScenes(std::string_view sceneName) {
  for (LocalizeText* lt : engine::FindAll<LocalizeText>(true)) {
    // A copy, so that falling back to the text below does not alter the label itself.
    std::string key = lt->key;
    // A label whose node never became active has not taken its text as key yet.
    if (TranslationTable::Trim(key).empty())
      if (auto* text = lt->Get<engine::Text>()) key = text->text();
    Use(std::move(key), std::string(sceneName) + ": " + PathOf(lt->node()));
  }
}

// The offline service stays installed after this returns, as nothing here puts the previous one
// back.
void TranslationKeyCheck::CollectAllScenes() {
  // Building the scenes starts their managers; none of them may reach the network from here.
  engine::Services::SetHttp(std::make_unique<engine::OfflineHttp>());
  for (int i = 0; i < engine::Scenes::Count(); ++i) {
    engine::Scenes::Load(i);
    engine::Loop::Step();
    // Collected inside the loop because CollectLoadedScenes sees just what is loaded at that
    // moment.
    CollectLoadedScenes(engine::Scenes::Active().name());
  }
}

std::filesystem::path TranslationKeyCheck::DefaultSourceRoot() {
  // The root is the directory that holds the assets, so ScanTree expects game and app beside them.
  return std::filesystem::path(LOOM_SOURCE_ASSETS).parent_path();
}

bool TranslationKeyCheck::CollectCodeKeys(const std::filesystem::path& sourceRoot) {
  std::set<std::string, std::less<>> rowKeys;
  for (const auto& row : rows_) rowKeys.insert(row.key);
  const std::vector<SourceText> texts = SourceKeys::ScanTree(sourceRoot);
  // An asked text is recorded even without a row and can then show up as missing. Any other
  // literal counts only when it equals a row's key, so it can keep a row from being unused but
  // cannot itself be missing.
  for (const auto& t : texts)
    if (t.asked || rowKeys.count(t.text)) Use(t.text, "code: " + t.where);
  for (int level = 1; level <= GlobalValues::totalLevels; ++level) {
    // The gallery shows each level's title through the table.
    if (const std::string& title = LevelTitles::Shipped().English(level); !title.empty())
      Use(title, std::string(LevelTitles::kResource) + ".txt: level " + std::to_string(level));
    auto asset = LevelAssets::Load(level);
    if (!asset) continue;  // the loader has said what is wrong with it
    for (std::size_t s = 0; s < asset->Stages.size(); ++s)
      if (asset->Stages[s].HasTutorial())
        Use(asset->Stages[s].Tutorial,
            "Levels/" + std::to_string(level) + " stage " + std::to_string(s));
  }
  // Tells only whether the source scan found texts; level titles and hints are collected in either
  // case.
  return !texts.empty();
}

KeyCheckReport TranslationKeyCheck::Check() const {
  KeyCheckReport r;
  std::set<std::string, std::less<>> inTable;
  for (const auto& row : rows_) inTable.insert(row.key);
  // Walking order_ lists missing keys in the order found, each with its first place, where uses_
  // would sort them by key.
  for (const auto& use : order_)
    if (!inTable.count(use.key)) r.missing.push_back(use);
  std::set<std::string, std::less<>> reported;
  for (const auto& row : rows_) {
    if (uses_.count(row.key)) continue;
    // A count-of-one row is looked up whenever its key is.
    const std::string_view base = TranslationTable::OneKeyBase(row.key);
    // uses_ has the plain comparison and needs a real std::string to search with.
    if (!base.empty() && uses_.count(std::string(base))) continue;
    // A repeated unused key is listed once, at its first line.
    if (reported.insert(row.key).second) r.unused.push_back(row);
  }
  r.tableProblems = problems_;
  // Counts distinct keys, while the row count below includes repeated rows.
  r.keysUsed = uses_.size();
  r.rows = rows_.size();
  return r;
}

// `strict` changes the label of unused rows and the verdict, not what is listed. The summary line
// is written even when nothing is wrong.
std::string TranslationKeyCheck::Describe(const KeyCheckReport& r, bool strict) {
  std::string out;
  for (const auto& p : r.tableProblems) out += "table: " + p + "\n";
  for (const auto& m : r.missing)
    out += "missing: '" + m.key + "' (used by " + m.where + ") has no row\n";
  for (const auto& u : r.unused)
    out += std::string(strict ? "unused: " : "unused (note): ") + "'" + u.key + "' (line " +
           std::to_string(u.line) + ") is looked up by nothing built today\n";
  out += std::to_string(r.keysUsed) + " keys used, " + std::to_string(r.rows) + " rows, " +
         std::to_string(r.missing.size()) + " missing, " + std::to_string(r.unused.size()) +
         " unused, " + std::to_string(r.tableProblems.size()) + " table problems: " +
         (r.ok(strict) ? "OK" : "FAILED") + "\n";
  return out;
}

}  // namespace loom
