#pragma once
// The loaded translation table and its lookup, without any scene: parse the table text once,
// then answer translation(language, key, args). The key of an entry is its English source
// text. Text format (no quoting, no escaping):
//   - lines end at "\n"; each line is trimmed; blank lines are dropped wherever they stand;
//   - every "," separates cells; each cell is trimmed, then loses its leading and trailing '"';
//   - the first line is the heading: a column headed by a language identifier (English, French,
//     Chinese_Simplified, ...) is that language's column, the first column included; other
//     columns are ignored; the first column holds the keys;
//   - every further line is one entry; missing cells read empty (with a warning);
//   - a key given twice: the later line wins; a language headed twice: the right column wins;
//   - a row keyed "<key> [1]" is <key>'s text for a count of one: asked with {0} the number 1,
//     the lookup takes it in place of <key>'s own row ("Skip {0} level" for "Skip {0} levels").
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/i18n/FormatArg.h"

namespace loom {

class TranslationTable {
 public:
  // The row warnings said in full at a load; the rest are summed up in one line.
  static constexpr int kRowWarningsNamed = 10;

  // Replaces the table with the parsed `text`. Logs "Localization CSV file is empty!" when no
  // line remains, and a warning naming `source` and the line for every empty translation cell,
  // every line with more cells than the heading (a comma typed inside a text), every repeated
  // key and every row without a key: the first kRowWarningsNamed in full, then one line
  // "and N more". Returns false when the text held no lines.
  bool Load(std::string_view text, std::string_view source = "translations.csv");
  // As Load, for an asset that may be missing: nullopt logs "Localization CSV file not
  // assigned!" and leaves the table empty.
  bool LoadAsset(const std::optional<std::string>& text,
                 std::string_view source = "translations.csv");
  void Clear();

  // In this order: "[MISSING_KEY]" for an empty key; the key itself (the English source text,
  // filled with the arguments) when no table loaded (missing, empty or heading only) or the
  // language has no column, with one warning per cause naming the file or the column;
  // "[MISSING:<key>]" when the key has no row of a loaded table; the stored text as it
  // stands when there are no arguments (an empty cell gives ""); else the text with its
  // placeholders filled, from the key's count-of-one row when the first argument is the number
  // 1 and that row has a text in `language`. In Arabic, number arguments are shown with
  // Arabic-Indic digits. When text and arguments do not fit, logs "Format mismatch in key
  // '...'" and returns the text unfilled.
  std::string translation(std::string_view language, std::string_view key) const;
  std::string translation(std::string_view language, std::string_view key,
                             std::span<const FormatArg> args) const;
  std::string translation(std::string_view language, std::string_view key,
                             std::initializer_list<FormatArg> args) const {
    return translation(language, key, std::span<const FormatArg>(args.begin(), args.size()));
  }

  bool HasLanguage(std::string_view language) const;
  // The stored text, or null when the language or the key is absent.
  const std::string* Find(std::string_view language, std::string_view key) const;
  // Languages with a column, in identifier order; the keys of one language, sorted.
  std::vector<std::string> LoadedLanguages() const;
  std::vector<std::string> Keys(std::string_view language) const;

  // The key of `key`'s count-of-one row ("Skip {0} levels [1]"), and back: the key a
  // count-of-one row stands for, or empty when `key` is none.
  static std::string OneKey(std::string_view key);
  static std::string_view OneKeyBase(std::string_view key);

  // True exactly for "Arabic": the right-to-left language of the table.
  static bool IsRTLLanguage(std::string_view language);
  // In a right-to-left language, every ASCII digit of `number` becomes its Arabic-Indic digit
  // (U+0660..U+0669); anything else, and any other language, stays as it is.
  static std::string ConvertToArabicNumerals(std::string_view language, std::string_view number);

  // The table's own splitting rules, shared with the translation-key tools.
  static std::vector<std::string> SplitLines(std::string_view text);
  static std::vector<std::string> SplitCells(std::string_view line);
  // Trims white space (ASCII and the Unicode spaces) from both ends.
  static std::string_view Trim(std::string_view text);

 private:
  using Entries = std::map<std::string, std::string, std::less<>>;
  void WarnFallbackOnce(std::string_view language) const;
  static std::string Fill(std::string_view language, std::string_view key,
                          const std::string& translation, std::span<const FormatArg> args);

  std::map<std::string, Entries, std::less<>> tables_;
  std::string source_ = "translations.csv";
  bool hasRows_ = false;                      // at least one entry under a language column
  mutable std::set<std::string, std::less<>> warned_;  // fallback causes already logged
};

}  // namespace loom
