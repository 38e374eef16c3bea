/*
 * Reads the level titles from a text resource and looks them up by level number. Shipped finds,
 * reads and parses the file on first use and keeps the result until Reload drops it. Parse skips a
 * bad line with a warning and carries on, so one mistake costs one title. Each failure to get a
 * title ends in an empty table or an empty string, which callers must be ready for.
 */
#include "game/home/LevelTitles.h"

#include <charconv>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/i18n/Localization.h"

namespace loom {

namespace {

// Empty means not read yet, which differs from a table that was read and holds no titles.
std::optional<LevelTitles>& Cache() {
  static std::optional<LevelTitles> titles;
  return titles;
}

// Tabs stay: "7\t " must keep its separator to be reported as a level without a title. Dropping
// '\r' lets files with Windows line ends parse.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

const LevelTitles& LevelTitles::Shipped() {
  if (Cache()) return *Cache();
  const std::string name = std::string(kResource) + ".txt";
  auto missing = [&](const std::string& where, const char* why) {
    engine::Log::Warning("Gallery: " + where + why + "; the gallery shows level numbers");
    // Storing an empty table keeps later calls from searching and warning again until Reload.
    Cache() = LevelTitles{};
  };
  const auto file = engine::Resources::Find(kResource, ".txt");
  if (!file) {
    // Tells a wrong kind of entry under that name apart from a missing one, for the warning's
    // sake.
    const auto other = engine::Resources::FindNonFile(kResource, ".txt");
    missing(other ? other->string() : name, other ? " is not a file" : " is missing from the assets");
    return *Cache();
  }
  const auto text = engine::Resources::ReadFile(*file);
  if (!text) {
    missing(file->string(), " cannot be read");
    return *Cache();
  }
  Cache() = Parse(*text, file->string());
  if (Cache()->count() == 0) missing(file->string(), " holds no titles");
  return *Cache();
}

// Destroys the cached table, so a reference obtained from Shipped must not be used after this.
void LevelTitles::Reload() { Cache().reset(); }

LevelTitles LevelTitles::Parse(std::string_view text, std::string_view source) {
  LevelTitles out;
  int lineNo = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank and comment lines are skipped, so messages give the line's real place
    // in the file.
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    auto bad = [&](const std::string& why) {
      engine::Log::Warning(std::string(source) + ":" + std::to_string(lineNo) + ": " + why +
                           " (want: level number, a tab, the English title); line skipped");
    };
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      bad("no tab");
      continue;
    }
    const std::string_view number = line.substr(0, tab);
    const std::string_view title = Trim(line.substr(tab + 1));
    int level = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), level);
    // The number must fill everything before the tab: "12a" parses as 12 but stops early and is
    // refused, and so is 0.
    if (ec != std::errc{} || ptr != number.data() + number.size() || level < 1) {
      bad("\"" + std::string(number) + "\" is not a level number");
      continue;
    }
    if (title.empty()) {
      bad("level " + std::to_string(level) + " has no title");
      continue;
    }
    // The first title for a level wins.
    if (out.titles_.count(level)) {
      bad("level " + std::to_string(level) + " has a title already");
      continue;
    }
    out.titles_[level] = std::string(title);
  }
  return out;
}

const std::string& LevelTitles::English(int level) const {
  // Static, because the function returns a reference that has to outlive the call.
  static const std::string none;
  auto it = titles_.find(level);
  return it == titles_.end() ? none : it->second;
}

std::string LevelTitles::Translated(int level) const {
  const std::string& key = English(level);
  return key.empty() ? key : Localization::Translate(key);
}

}  // namespace loom
