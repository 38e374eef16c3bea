#pragma once
// The resource loader. A resource path such as "Maps/3" names a file under one of the asset
// roots ("assets/Maps/3.json"). Roots are searched in order: the overlay (if any) first, then
// the main asset folder. Missing resources give nullopt without a log line; a file that exists
// but does not parse gives nullopt and one error naming the file and the parse error.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace engine {

class Resources {
 public:
  // Resolves the asset folders from the command line and the environment:
  // --assets-overlay DIR is searched first; the main folder is --assets DIR, else the folder
  // the identity's assets variable names (AppIdentity::assetsVariable), else "assets" next to
  // the executable, else the source tree's assets.
  static void Configure(int argc, const char* const* argv);
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static void SetOverlay(std::optional<std::filesystem::path> overlay);
  static const std::vector<std::filesystem::path>& Roots();
  // The main (non-overlay) asset folder.
  static std::filesystem::path MainRoot();

  // Files that come while the game runs (the page's later package: the sounds, the fonts of
  // other scripts). Until they are in, AwaitingMore() is true: a resource missing meanwhile may
  // yet come. Arrived() is raised when they are, so that whatever found one missing looks again.
  // Never raised where everything is there from the start.
  static bool AwaitingMore();
  static void SetAwaitingMore(bool awaiting);
  static Event<>& Arrived();

  // Finds `path` + `extension` under the roots; `path` may already carry its extension.
  // Rejects absolute paths and ".." so a resource name cannot leave the asset folders.
  static std::optional<std::filesystem::path> Find(std::string_view path,
                                                   std::string_view extension = "");
  // For messages: the first folder (or other non-file) standing where Find looks for `path`.
  static std::optional<std::filesystem::path> FindNonFile(std::string_view path,
                                                          std::string_view extension = "");
  static std::optional<std::string> LoadText(std::string_view path,
                                             std::string_view extension = ".txt");
  static std::optional<std::vector<unsigned char>> LoadBytes(std::string_view path,
                                                             std::string_view extension = "");
  // "Maps/3" → assets/Maps/3.json, parsed.
  static std::optional<nlohmann::json> LoadJson(std::string_view path);
  // The whole of any file (not only assets); nullopt when it cannot be read. For tools.
  static std::optional<std::string> ReadFile(const std::filesystem::path& file);
  // Parses JSON text; on failure logs "<name>: <reason>" and returns nullopt.
  static std::optional<nlohmann::json> ParseJson(std::string_view text, std::string_view name);
  // Parses JSON text without logging; on failure says why in `reason`. Nothing the text holds
  // can make it throw: malformed text, numbers beyond a double (1e999), invalid UTF-8, nesting
  // deeper than kMaxJsonDepth and exhausted memory all come back as a reason.
  static std::optional<nlohmann::json> TryParseJson(std::string_view text, std::string* reason);
  static constexpr int kMaxJsonDepth = 64;
  // JSON as text (indent < 0: one line). Text that is not UTF-8 is printed with replacement
  // characters instead of throwing.
  static std::string JsonText(const nlohmann::json& j, int indent = -1);
};

}  // namespace engine
