#pragma once
// The data folder: where the store, the program's own files, screenshots, analytics and logs
// live.
//
// Resolution, first match wins: `--data-dir DIR` (or `--data-dir=DIR`), the identity's data
// folder variable (when it names one and it is not empty), `$XDG_DATA_HOME/<data folder>`
// (only when that variable is absolute), `~/.local/share/<data folder>`; the names come from
// the AppIdentity.
//
// The file helpers take paths relative to the data folder. A path that is absolute or has a
// ".." part could leave the folder, so it is refused with a warning and the helper reports
// failure. The folder itself is created on demand, not at resolution.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/AppIdentity.h"

namespace engine {

class DataFolder {
 public:
  using GetEnv = std::function<std::optional<std::string>(const char* name)>;

  // The resolution above, as a pure function of the arguments, the environment and the names.
  static std::filesystem::path Resolve(int argc, const char* const* argv, const GetEnv& getEnv,
                                       const AppIdentity& identity = AppIdentity::Get());
  // Resolves from the command line and the process environment and makes it current.
  static void Configure(int argc, const char* const* argv);
  static void SetPath(const std::filesystem::path& folder);
  // The current folder; resolved from the environment on first use if not configured.
  static std::filesystem::path Path();

  // `relative` under the data folder, or nullopt (with a warning) when it would escape it.
  // "" and "." name the folder itself.
  static std::optional<std::filesystem::path> Locate(std::string_view relative);

  static bool Exists(std::string_view relative);
  // Creates the folder and its parents; true if it exists afterwards.
  static bool MakeFolder(std::string_view relative = "");
  // The whole file, or nullopt when it is missing or unreadable (unreadable logs a warning).
  static std::optional<std::string> ReadFile(std::string_view relative);
  // Writes a temporary file beside the target, flushes it to disk and renames it over the
  // target, so readers see the old content or the new, never a mix. Creates missing parent
  // folders. False (with a warning) on failure; the old file is then untouched.
  static bool ReplaceFileAtomically(std::string_view relative, std::string_view contents);
  // Deletes one file; true if it is gone afterwards (also when it never existed).
  static bool DeleteFile(std::string_view relative);
  // Deletes the regular files directly in `folder` whose names match `pattern` ('*' any run,
  // '?' one character); sub-folders are not entered. Returns how many were deleted.
  static int DeleteMatching(std::string_view folder, std::string_view pattern);

  // The glob-like match used by DeleteMatching.
  static bool NameMatches(std::string_view name, std::string_view pattern);
};

}  // namespace engine
