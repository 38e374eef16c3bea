#pragma once
// The keys the game's code asks the translations for, read from the code itself: every string
// literal of the sources (adjacent literals joined), and which of them reach a translation
// call (Translate, translation, GetTranslation) as its first argument, directly or through a
// constant defined with a literal.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace loom {

struct SourceText {
  std::string text;
  std::string where;   // "game/home/DailyReward.cpp:84"
  bool asked = false;  // the first argument of a translation call
};

class SourceKeys {
 public:
  struct FileScan {
    std::vector<SourceText> literals;
    // Names handed to a translation call (`Translate(kShareLine)`), with where.
    std::vector<std::pair<std::string, std::string>> askedNames;
    // Names defined with one literal (`kShareLine = "..."`).
    std::multimap<std::string, std::string> definitions;
  };
  // One file's text; `file` names it in `where`.
  static FileScan Scan(std::string_view source, std::string_view file);
  // The .cpp and .h files under root/game and root/app; a name handed to a translation call
  // becomes an asked text when its file, or else exactly one file, defines it with a literal.
  static std::vector<SourceText> ScanTree(const std::filesystem::path& root);
};

}  // namespace loom
