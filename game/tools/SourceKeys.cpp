/*
 * Finds translation keys by reading C++ source as a flat list of tokens, without preprocessing or
 * real parsing. Tokens drops comments, numbers and character literals and joins neighbouring
 * strings. Scan then matches short token patterns to find literals given to a translation call,
 * names given to one, and names defined with a literal. ScanTree scans all files before it
 * resolves those names, because the defining file may come later than the one that asks.
 */
#include "game/tools/SourceKeys.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace loom {

namespace {

// Punctuation comes one character per token, so "::" is two tokens and the patterns in Scan
// compare single characters. `line` is where the token begins.
struct Token {
  enum Kind { Ident, String, Punct } kind;
  std::string text;
  int line;
};

bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The body of an ordinary literal starting after its opening quote; `i` ends past the closing one.
std::string ReadQuoted(std::string_view s, std::size_t& i, int& line) {
  std::string out;
  while (i < s.size() && s[i] != '"') {
    char c = s[i++];
    if (c == '\n') ++line;  // not valid C++, but never lose count
    // The escaped character is consumed here, so \" never reaches the loop's test for the closing
    // quote.
    if (c == '\\' && i < s.size()) {
      const char e = s[i++];
      switch (e) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\n': ++line; break;  // a line continued
        default: out += e; break;  // \" \\ \' and the rest as written
      }
      continue;
    }
    out += c;
  }
  // Without a closing quote this leaves `i` one past the end, which the `i < s.size()` loop in
  // Tokens takes as finished.
  ++i;
  return out;
}

std::vector<Token> Tokens(std::string_view s) {
  std::vector<Token> out;
  int line = 1;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') { ++line; ++i; continue; }
    if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
    // compare clamps to the end of the text, so a lone '/' as the last character falls through to
    // punctuation.
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (s.compare(i, 2, "/*") == 0) {
      const std::size_t end = s.find("*/", i + 2);
      const std::size_t stop = end == std::string_view::npos ? s.size() : end + 2;
      line += static_cast<int>(std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(stop), '\n'));
      i = stop;
      continue;
    }
    if (IdentStart(c)) {
      std::size_t j = i;
      while (j < s.size() && IdentChar(s[j])) ++j;
      std::string word(s.substr(i, j - i));
      // A raw literal: R"delim( … )delim", with any prefix.
      if (j < s.size() && s[j] == '"' && !word.empty() && word.back() == 'R' &&
          (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
        const std::size_t open = s.find('(', j);
        if (open != std::string_view::npos) {
          // For R"x(a)x" the delimiter is x and the closing sequence is )x", so quotes and
          // backslashes in the body are plain text.
          const std::string close = ")" + std::string(s.substr(j + 1, open - j - 1)) + "\"";
          const std::size_t end = s.find(close, open);
          const std::size_t stop = end == std::string_view::npos ? s.size() : end;
          // Saved before the body's newlines are counted, so the token reports the line it starts
          // on.
          const int at = line;
          std::string body(s.substr(open + 1, stop - open - 1));
          line += static_cast<int>(std::count(body.begin(), body.end(), '\n'));
          out.push_back({Token::String, std::move(body), at});
          i = stop == s.size() ? stop : stop + close.size();
          continue;
        }
      }
      if (j < s.size() && s[j] == '"' && (word == "u8" || word == "u" || word == "U" || word == "L")) {
        // The prefix yields no token, and the next round starts at the quote. That way u8"a" "b"
        // still joins into one literal.
        i = j;  // the prefix of an ordinary literal
        continue;
      }
      out.push_back({Token::Ident, std::move(word), line});
      i = j;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // Numbers (with digit separators and suffixes) are skipped whole, so 1'000 is no char.
      while (i < s.size() && (IdentChar(s[i]) || s[i] == '\'' || s[i] == '.')) ++i;
      continue;
    }
    if (c == '"') {
      const int at = line;
      ++i;
      out.push_back({Token::String, ReadQuoted(s, i, line), at});
      continue;
    }
    // Skipped so that '"' does not open a string. A backslash advances two characters, which
    // carries the scan past the inner quote of '\''.
    if (c == '\'') {
      ++i;
      while (i < s.size() && s[i] != '\'' && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      ++i;
      continue;
    }
    out.push_back({Token::Punct, std::string(1, c), line});
    ++i;
  }
  // Adjacent literals are one literal.
  std::vector<Token> joined;
  // A joined literal keeps the line of its first piece. Comments between pieces leave no token and
  // so do not part them.
  for (auto& t : out) {
    if (t.kind == Token::String && !joined.empty() && joined.back().kind == Token::String)
      joined.back().text += t.text;
    else
      joined.push_back(std::move(t));
  }
  return joined;
}

bool IsTranslationCall(const std::string& name) {
  return name == "Translate" || name == "translation" || name == "GetTranslation";
}

// An index past the end is simply no match, so callers may look ahead freely. Without `text` the
// kind alone decides.
bool Is(const std::vector<Token>& t, std::size_t i, Token::Kind kind, std::string_view text = {}) {
  return i < t.size() && t[i].kind == kind && (text.empty() || t[i].text == text);
}

}  // namespace

SourceKeys::FileScan SourceKeys::Scan(std::string_view source, std::string_view file) {
  const std::vector<Token> t = Tokens(source);
  FileScan scan;
  auto where = [&](const Token& tok) { return std::string(file) + ":" + std::to_string(tok.line); };
  // Holds token positions, not texts, so the same words elsewhere in the file are not marked as
  // asked.
  std::set<std::size_t> asked;
  // Written as an addition because `t.size() - 2` would wrap around for a file with fewer than two
  // tokens.
  for (std::size_t i = 0; i + 2 < t.size(); ++i) {
    if (!Is(t, i, Token::Ident) || !IsTranslationCall(t[i].text) || !Is(t, i + 1, Token::Punct, "("))
      continue;
    if (Is(t, i + 2, Token::String)) {
      // Only the start of the argument is looked at, so a literal that begins a longer expression
      // counts as asked too. A name must be the whole argument: Translate(row.key) records
      // nothing.
      asked.insert(i + 2);
    } else if (Is(t, i + 2, Token::Ident) &&
               (Is(t, i + 3, Token::Punct, ")") || Is(t, i + 3, Token::Punct, ","))) {
      scan.askedNames.emplace_back(t[i + 2].text, where(t[i + 2]));
    }
  }
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind != Token::String) continue;
    scan.literals.push_back({t[i].text, where(t[i]), asked.count(i) > 0});
    // A name defined with this literal alone: NAME = "…"; NAME[] = "…"; NAME{"…"}.
    std::size_t k = i;
    // Walks back from the literal to the name. In `kHint[] = "Hi";` the literal is token 4;
    // stepping over '=' gives k = 3, stepping over the brackets gives k = 1, and token 0 is the
    // name.
    if (k >= 1 && (Is(t, k - 1, Token::Punct, "=") || Is(t, k - 1, Token::Punct, "{"))) {
      --k;
      if (k >= 2 && Is(t, k - 1, Token::Punct, "]") && Is(t, k - 2, Token::Punct, "[")) k -= 2;
      // Turns away a literal that goes on into an expression, such as `x = "a" + b`.
      const bool ends = Is(t, i + 1, Token::Punct, ";") || Is(t, i + 1, Token::Punct, "}") ||
                        Is(t, i + 1, Token::Punct, ",");
      if (k >= 1 && Is(t, k - 1, Token::Ident) && ends) scan.definitions.emplace(t[k - 1].text, t[i].text);
    }
  }
  return scan;
}

std::vector<SourceText> SourceKeys::ScanTree(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, FileScan>> files;
  for (const char* top : {"game", "app"}) {
    std::error_code ec;
    // A missing folder is passed over; with both missing the result is empty, which
    // CollectCodeKeys reports as false.
    if (!fs::is_directory(root / top, ec)) continue;
    std::vector<fs::path> paths;
    for (const auto& e : fs::recursive_directory_iterator(root / top, ec))
      if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".h"))
        paths.push_back(e.path());
    std::sort(paths.begin(), paths.end());  // the same report on every machine
    for (const auto& p : paths) {
      std::ifstream in(p, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      // The generic form uses '/' on every platform, so places in the report look alike
      // everywhere.
      const std::string name = fs::relative(p, root, ec).generic_string();
      files.emplace_back(name, Scan(text.str(), name));
    }
  }
  std::multimap<std::string, std::string> everywhere;
  // Copied rather than moved, since the loop below still looks in each file's own definitions
  // first.
  for (const auto& [name, scan] : files) everywhere.insert(scan.definitions.begin(), scan.definitions.end());
  std::vector<SourceText> out;
  for (auto& [name, scan] : files) {
    for (auto& lit : scan.literals) out.push_back(std::move(lit));
    for (const auto& [asked, where] : scan.askedNames) {
      // Among several definitions in the asking file, the first one is taken.
      const auto own = scan.definitions.equal_range(asked);
      if (own.first != own.second) {
        out.push_back({own.first->second, where, true});
      } else if (everywhere.count(asked) == 1) {
        out.push_back({everywhere.find(asked)->second, where, true});
      }
    }
  }
  return out;
}

}  // namespace loom
