/*
 * Turns comma-separated text into one key-to-text table per language and answers lookups from it.
 * Load clears the old state, cuts the text into numbered lines and cells, matches the heading row
 * to known languages and stores each keyed row's cells under them. A lookup picks the language's
 * table, prefers the wording for a count of one where it applies, and hands the text to Fill for
 * its arguments. Without a table or rows it falls back to the key, and an unknown key comes back
 * as a visible marker.
 */
#include "game/i18n/TranslationTable.h"

#include <algorithm>
#include <array>
#include <set>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "game/i18n/CompositeFormat.h"
#include "game/i18n/Languages.h"

namespace loom {
namespace {

// UTF-8 white space that a trim removes besides ASCII: U+0085, U+00A0, U+1680, U+2000..U+200A,
// U+2028, U+2029, U+202F, U+205F, U+3000.
constexpr std::array<std::string_view, 19> kUnicodeSpaces = {
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
    "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
    "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
    "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Ends the key of a row that holds a text's wording for a count of one.
constexpr std::string_view kOneSuffix = " [1]";

// A count of one: the number 1 of any of the three number kinds (a text "1" is no count).
bool IsOne(const FormatArg& arg) {
  // 1.0f and 1.0 count as one too. The text case needs if constexpr, since comparing a string with
  // 1 would not compile.
  return std::visit(
      [](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return false;
        else return v == 1;
      },
      arg.value());
}

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Lines that survive blank-line dropping, each with its 1-based line number in the text.
std::vector<std::pair<int, std::string>> NumberedLines(std::string_view text) {
  // Trim does not remove the byte order mark, and left in place it would stick to the first
  // heading cell.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  std::vector<std::pair<int, std::string>> lines;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    ++number;
    const std::string_view line = TranslationTable::Trim(text.substr(start, stop - start));
    if (!line.empty()) lines.emplace_back(number, std::string(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// The warnings about single rows: the first few are said in full, with the file and line;
// the rest are counted and summed up in one line at the end, so a table of a million bad rows
// writes a dozen lines of log instead of gigabytes.
class RowWarnings {
 public:
  explicit RowWarnings(std::string_view source) : source_(source) {}

  // `text` makes the warning's text; it is only called for a warning said in full.
  template <class Text>
  void Say(int line, Text&& text) {
    if (said_ < TranslationTable::kRowWarningsNamed) {
      ++said_;
      engine::Log::Warning(source_ + " line " + std::to_string(line) + ": " + text());
      return;
    }
    // Rows come in order, so the first and latest lines held back give the range that Finish
    // reports.
    if (unsaid_++ == 0) firstUnsaid_ = line;
    lastUnsaid_ = line;
  }

  void Finish() const {
    if (unsaid_ == 0) return;
    engine::Log::Warning(source_ + ": and " + std::to_string(unsaid_) +
                         " more warnings like these, from line " + std::to_string(firstUnsaid_) +
                         " to line " + std::to_string(lastUnsaid_));
  }

 private:
  std::string source_;
  int said_ = 0;
  long long unsaid_ = 0;
  int firstUnsaid_ = 0, lastUnsaid_ = 0;
};

}  // namespace

// Works from the front, then from the back, each pass repeating until nothing more comes off, so
// mixed runs of ASCII and Unicode spaces go too. The result is a view into the caller's text and
// must not outlive it.
std::string_view TranslationTable::Trim(std::string_view s) {
  for (bool changed = true; changed && !s.empty();) {
    changed = false;
    if (IsAsciiSpace(s.front())) {
      s.remove_prefix(1);
      changed = true;
      continue;
    }
    // Spaces are matched as whole byte sequences, so a multi-byte character is not cut in half.
    for (std::string_view space : kUnicodeSpaces)
      if (s.starts_with(space)) {
        s.remove_prefix(space.size());
        changed = true;
        break;
      }
  }
  for (bool changed = true; changed && !s.empty();) {
    changed = false;
    if (IsAsciiSpace(s.back())) {
      s.remove_suffix(1);
      changed = true;
      continue;
    }
    for (std::string_view space : kUnicodeSpaces)
      if (s.ends_with(space)) {
        s.remove_suffix(space.size());
        changed = true;
        break;
      }
  }
  return s;
}

std::vector<std::string> TranslationTable::SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  for (auto& [number, line] : NumberedLines(text)) lines.push_back(std::move(line));
  return lines;
}

// Splits at every comma, even between quotes: "a, b",c becomes the three cells a, b and c. Quotes
// are stripped from both ends after trimming, so spaces inside them stay. The result has at least
// one cell, and a comma at the end adds an empty one.
std::vector<std::string> TranslationTable::SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    std::string_view cell = Trim(line.substr(start, comma == std::string_view::npos
                                                        ? std::string_view::npos
                                                        : comma - start));
    while (!cell.empty() && cell.front() == '"') cell.remove_prefix(1);
    while (!cell.empty() && cell.back() == '"') cell.remove_suffix(1);
    cells.emplace_back(cell);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return cells;
}

void TranslationTable::Clear() {
  tables_.clear();
  source_ = "translations.csv";
  hasRows_ = false;
  warned_.clear();
}

bool TranslationTable::LoadAsset(const std::optional<std::string>& text, std::string_view source) {
  Clear();
  if (!text) {
    source_ = source;
    engine::Log::Error("Localization CSV file not assigned! (" + source_ + " cannot be read)");
    return false;
  }
  return Load(*text, source);
}

// False means the text has no line with content. A heading alone still gives true, and lookups
// then show their keys.
bool TranslationTable::Load(std::string_view text, std::string_view source) {
  Clear();
  source_ = source;
  const auto lines = NumberedLines(text);
  if (lines.empty()) {
    engine::Log::Error("Localization CSV file is empty! (" + source_ + ")");
    return false;
  }

  // The first line that is not blank is the heading. Headings that are no language identifier are
  // ignored, and column 0 holds the keys whatever its heading says.
  const std::vector<std::string> heading = SplitCells(lines[0].second);
  // Language → column; a language headed twice keeps its rightmost column.
  std::map<std::string, std::size_t, std::less<>> columnOf;
  for (std::size_t i = 0; i < heading.size(); ++i)
    if (IsLanguageName(heading[i])) columnOf[heading[i]] = i;
  std::vector<std::pair<std::size_t, std::string>> columns;
  for (const auto& [language, column] : columnOf) {
    columns.emplace_back(column, language);
    // Creates the language's table even if no row follows, so HasLanguage goes by the heading
    // alone.
    tables_[language];
  }
  // The map gave alphabetical order; sorting by column reports a row's missing translations from
  // left to right.
  std::sort(columns.begin(), columns.end());
  if (columns.empty())
    engine::Log::Warning(std::string(source) +
                         ": the heading row names no language column, so no text can be found");

  RowWarnings warn(source);
  std::set<std::string, std::less<>> seen;
  for (std::size_t l = 1; l < lines.size(); ++l) {
    const auto& [number, line] = lines[l];
    const std::vector<std::string> cells = SplitCells(line);
    // Trimmed again because spaces inside the quotes outlast SplitCells.
    const std::string key(Trim(cells[0]));
    if (key.empty()) {
      warn.Say(number, [] { return std::string("row without a key skipped"); });
      continue;
    }
    if (cells.size() > heading.size())
      warn.Say(number, [&] {
        return "key '" + key + "' has " + std::to_string(cells.size()) +
               " cells but the heading has " + std::to_string(heading.size()) +
               " (a comma inside a text shifts every later column)";
      });
    if (!seen.insert(key).second)
      warn.Say(number, [&] { return "key '" + key + "' appears again; this later line wins"; });
    for (const auto& entry : columns) {
      // Named apart from the pair: a lambda may not capture a structured binding (clang 14).
      const auto column = entry.first;
      const std::string& language = entry.second;
      std::string cell = column < cells.size() ? std::string(Trim(cells[column])) : std::string();
      if (cell.empty())
        warn.Say(number, [&] {
          return "Missing translation for key '" + key + "' in language '" + language + "'";
        });
      // An empty cell is stored as well, so a lookup gives an empty text rather than the
      // [MISSING:...] marker, and an empty cell in a repeated row replaces an earlier text.
      tables_[language].insert_or_assign(key, std::move(cell));
    }
    // Rows skipped for want of a key do not get here, so a table of nothing but such rows counts
    // as having none.
    hasRows_ = hasRows_ || !columns.empty();
  }
  warn.Finish();
  return true;
}

void TranslationTable::WarnFallbackOnce(std::string_view language) const {
  // With no rows the cause is the same for every language, so one empty entry covers them all:
  // French then German logs once. With rows, each language without a column gets its own warning.
  const std::string cause = hasRows_ ? std::string(language) : std::string();
  if (!warned_.insert(cause).second) return;
  if (hasRows_)
    engine::Log::Warning(source_ + ": no column for language '" + cause +
                         "'; its texts show in English");
  else
    engine::Log::Warning(source_ + ": no translations loaded; every text shows in English");
}

std::string TranslationTable::Fill(std::string_view language, std::string_view key,
                                   const std::string& translation,
                                   std::span<const FormatArg> args) {
  // Without arguments the text is not parsed, so "{0}" or "{{" comes back as written.
  if (args.empty()) return translation;
  std::optional<std::string> filled;
  if (IsRTLLanguage(language)) {
    // Numbers become text before filling, so 12 goes in as U+0661 U+0662 while digits written in
    // the translation stay as they are. As text they no longer follow a number format such as D3.
    std::vector<FormatArg> shown;
    shown.reserve(args.size());
    for (const FormatArg& arg : args)
      shown.push_back(arg.IsNumeric() ? FormatArg(ConvertToArabicNumerals(language, arg.ToString()))
                                      : arg);
    filled = CompositeFormat::Format(translation, shown);
  } else {
    filled = CompositeFormat::Format(translation, args);
  }
  if (filled) return *std::move(filled);

  // Text and arguments do not fit: both are logged and the unfilled text is returned, so the
  // screen shows its placeholders rather than nothing.
  std::string joined;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) joined += ',';
    joined += args[i].ToString();
  }
  engine::Log::Warning("Format mismatch in key '" + std::string(key) + "'. Format: " +
                       translation + ", Args: " + joined);
  return translation;
}

bool TranslationTable::HasLanguage(std::string_view language) const {
  return tables_.find(language) != tables_.end();
}

// Null for an unknown language or key; an empty cell gives a pointer to an empty string. The
// pointer refers into the table and is good until the next load or Clear.
const std::string* TranslationTable::Find(std::string_view language, std::string_view key) const {
  const auto table = tables_.find(language);
  if (table == tables_.end()) return nullptr;
  const auto entry = table->second.find(key);
  return entry == table->second.end() ? nullptr : &entry->second;
}

std::vector<std::string> TranslationTable::LoadedLanguages() const {
  std::vector<std::string> languages;
  for (std::string_view name : kLanguageNames)
    if (HasLanguage(name)) languages.emplace_back(name);
  return languages;
}

// Includes the keys of rows for a count of one and keys whose text is empty; an unknown language
// gives an empty list.
std::vector<std::string> TranslationTable::Keys(std::string_view language) const {
  std::vector<std::string> keys;
  if (const auto table = tables_.find(language); table != tables_.end())
    for (const auto& [key, text] : table->second) keys.push_back(key);
  return keys;
}

std::string TranslationTable::translation(std::string_view language,
                                             std::string_view key) const {
  return translation(language, key, std::span<const FormatArg>());
}

std::string TranslationTable::translation(std::string_view language, std::string_view key,
                                             std::span<const FormatArg> args) const {
  if (key.empty()) return "[MISSING_KEY]";
  const auto table = tables_.find(language);
  // A heading without rows takes this way too, or every key would come back as missing. Fill is
  // given "English" because the key is the text shown, so numbers keep their ASCII digits.
  if (table == tables_.end() || !hasRows_) {
    // The key is the English source text, so a missing table or column still reads.
    WarnFallbackOnce(language);
    return Fill("English", key, std::string(key), args);
  }
  const auto entry = table->second.find(key);
  if (entry == table->second.end()) return "[MISSING:" + std::string(key) + "]";
  // The first argument alone decides. For the key "{0} coins" and 1, the row "{0} coins [1]" is
  // used if it has text, otherwise the plain row, which must exist either way.
  if (!args.empty() && IsOne(args.front())) {
    const auto one = table->second.find(OneKey(key));
    if (one != table->second.end() && !one->second.empty())
      return Fill(language, key, one->second, args);
  }
  return Fill(language, key, entry->second, args);
}

std::string TranslationTable::OneKey(std::string_view key) {
  return std::string(key) + std::string(kOneSuffix);
}

// Reverses OneKey: "Undo [1]" gives "Undo". Empty for a key without the suffix and for the suffix
// alone, which has no base. The view points into key.
std::string_view TranslationTable::OneKeyBase(std::string_view key) {
  if (key.size() <= kOneSuffix.size() || !key.ends_with(kOneSuffix)) return {};
  return key.substr(0, key.size() - kOneSuffix.size());
}

bool TranslationTable::IsRTLLanguage(std::string_view language) { return language == "Arabic"; }

std::string TranslationTable::ConvertToArabicNumerals(std::string_view language,
                                                      std::string_view number) {
  if (!IsRTLLanguage(language)) return std::string(number);
  std::string out;
  // Each ASCII digit becomes two bytes, hence the doubled reserve. Other characters pass through:
  // "1.5" becomes U+0661, a point and U+0665.
  out.reserve(number.size() * 2);
  for (char c : number) {
    if (c >= '0' && c <= '9') {
      // U+0660 + digit, in UTF-8: D9 A0..A9.
      out += '\xD9';
      out += static_cast<char>(0xA0 + (c - '0'));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace loom
