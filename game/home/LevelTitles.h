#pragma once
// The levels' titles, read from "level-titles.txt": one line per level, its number, a tab and
// its English title (the translation key). Blank lines and lines starting with '#' are skipped.
// A missing file or a bad line is logged with the file and line; a level with no title reads
// as "" and its frame shows its number instead.
#include <map>
#include <string>
#include <string_view>

namespace loom {

class LevelTitles {
 public:
  static constexpr const char* kResource = "level-titles";

  // Reads the shipped file once; Reload reads it again (tests, a language pack arriving).
  static const LevelTitles& Shipped();
  static void Reload();
  // From the text of such a file; `source` names it in messages.
  static LevelTitles Parse(std::string_view text, std::string_view source);

  // The English title, or "".
  const std::string& English(int level) const;
  // The title in the current language, or "" when the level has none.
  std::string Translated(int level) const;
  int count() const { return static_cast<int>(titles_.size()); }

 private:
  std::map<int, std::string> titles_;
};

}  // namespace loom
