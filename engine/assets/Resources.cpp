/*
 * Turns resource names into files under an ordered list of root folders and reads them as text,
 * bytes or JSON. One process-wide state holds the roots; it is filled by Configure or SetRoots, or
 * from the defaults on the first lookup. A lookup passes through Candidates, which screens the
 * name and lists one path per root, and Find takes the first regular file. The loaders build on
 * Find and ReadFile, and JSON then goes through ParseJson to TryParseJson, which checks nesting
 * before it parses.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/AppIdentity.h"
#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct RootState {
  std::optional<fs::path> overlay;
  fs::path main;
  std::vector<fs::path> all;
  bool configured = false;
};

RootState& State() {
  static RootState s;
  return s;
}

// Empty when the link cannot be read; DefaultMain's joined path is then just "assets", relative to
// the working directory.
fs::path ExecutableDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

fs::path DefaultMain() {
  if (const std::string& name = AppIdentity::Get().assetsVariable; !name.empty())
    if (const char* env = std::getenv(name.c_str()); env && *env) return env;
  fs::path nextToExe = ExecutableDir() / "assets";
  std::error_code ec;
  if (!nextToExe.empty() && fs::is_directory(nextToExe, ec)) return nextToExe;
#ifdef LOOM_SOURCE_ASSETS
  return LOOM_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

// The overlay goes in first because lookups stop at the first match, so its files hide those of
// the same name in main.
void Rebuild() {
  auto& s = State();
  s.all.clear();
  if (s.overlay) s.all.push_back(*s.overlay);
  s.all.push_back(s.main);
  s.configured = true;
}

void EnsureConfigured() {
  if (!State().configured) {
    State().main = DefaultMain();
    Rebuild();
  }
}

bool SafeRelative(std::string_view path) {
  fs::path p(path);
  if (p.empty() || p.is_absolute()) return false;
  // Compares whole components: "Maps/../x" is refused, while "a..b" passes.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

namespace {
bool g_awaitingMore = false;
}  // namespace

bool Resources::AwaitingMore() { return g_awaitingMore; }
// Only stores the flag; raising Arrived is left to the caller.
void Resources::SetAwaitingMore(bool awaiting) { g_awaitingMore = awaiting; }

Event<>& Resources::Arrived() {
  static Event<> arrived;
  return arrived;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
  // A folder opens like a file on Linux and reads as empty; it is no file of ours.
  std::error_code ec;
  if (fs::is_directory(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file sets the fail bit on `ss`, not on `in`, so it comes back as "" rather than
  // nullopt.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

void Resources::Configure(int argc, const char* const* argv) {
  auto& s = State();
  s.main = DefaultMain();
  s.overlay.reset();
  // Stops one short of the end so that a flag always has a value after it; a trailing "--assets"
  // is ignored. When a flag is repeated, the last one wins.
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--assets") s.main = argv[++i];
    else if (a == "--assets-overlay") s.overlay = fs::path(argv[++i]);
  }
  Rebuild();
}

void Resources::SetRoots(std::vector<fs::path> roots) {
  auto& s = State();
  s.overlay.reset();
  // The last root counts as main: {A, B} searches A, then B, and MainRoot gives B. It must be read
  // before `roots` is moved from.
  s.main = roots.empty() ? fs::path("assets") : roots.back();
  s.all = std::move(roots);
  if (s.all.empty()) s.all.push_back(s.main);
  s.configured = true;
}

void Resources::SetOverlay(std::optional<fs::path> overlay) {
  // Must come first: Rebuild sets `configured`, so without this the default main folder would
  // never be worked out.
  EnsureConfigured();
  State().overlay = std::move(overlay);
  Rebuild();
}

const std::vector<fs::path>& Resources::Roots() {
  EnsureConfigured();
  return State().all;
}

fs::path Resources::MainRoot() {
  EnsureConfigured();
  return State().main;
}

namespace {

// Where `path` (+ `extension`) would stand under each root, in search order; none for an
// unsafe name.
std::vector<fs::path> Candidates(std::string_view path, std::string_view extension) {
  std::vector<fs::path> out;
  if (!SafeRelative(path)) return out;
  std::string name(path);
  // Appends rather than replaces: with ".json", "Maps/3" becomes "Maps/3.json", "Maps/3.json"
  // stays, and "a.b" becomes "a.b.json".
  if (!extension.empty() && !name.ends_with(extension)) name += extension;
  for (const auto& root : Resources::Roots()) out.push_back(root / name);
  return out;
}

}  // namespace

std::optional<fs::path> Resources::Find(std::string_view path, std::string_view extension) {
  std::error_code ec;
  for (auto& candidate : Candidates(path, extension))
    if (fs::is_regular_file(candidate, ec)) return candidate;
  return std::nullopt;
}

std::optional<fs::path> Resources::FindNonFile(std::string_view path, std::string_view extension) {
  std::error_code ec;
  for (auto& candidate : Candidates(path, extension))
    if (fs::exists(candidate, ec) && !fs::is_regular_file(candidate, ec)) return candidate;
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view extension) {
  auto file = Find(path, extension);
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::optional<std::vector<unsigned char>> Resources::LoadBytes(std::string_view path,
                                                               std::string_view extension) {
  auto text = LoadText(path, extension);
  if (!text) return std::nullopt;
  return std::vector<unsigned char>(text->begin(), text->end());
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  auto file = Find(path, ".json");
  if (!file) return std::nullopt;
  auto text = ReadFile(*file);
  if (!text) {
    // Finding and reading are separate steps here so that a missing file stays silent but one that
    // is found and unreadable is logged.
    Log::Error("Cannot read " + file->string());
    return std::nullopt;
  }
  return ParseJson(*text, file->string());
}

std::optional<nlohmann::json> Resources::ParseJson(std::string_view text, std::string_view name) {
  std::string reason;
  auto json = TryParseJson(text, &reason);
  if (!json) Log::Error(std::string(name) + ": " + reason);
  return json;
}

namespace {

// The deepest nesting of arrays and objects in `text`, counted outside strings. Deep nesting
// is refused before parsing: printing or comparing a value recurses once per level.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so the quote in \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // May go below zero on stray closers, which undercounts later nesting, but the parser
      // rejects such text at the first stray closer.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::string Resources::JsonText(const nlohmann::json& j, int indent) {
  return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> Resources::TryParseJson(std::string_view text, std::string* reason) {
  auto fail = [reason](std::string why) -> std::optional<nlohmann::json> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  // Exactly 64 levels pass; 65 are refused.
  if (NestingDepth(text) > kMaxJsonDepth)
    return fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // parse_error for malformed text, out_of_range for a number no double can hold.
    return fail(e.what());
  } catch (const std::exception& e) {
    // Reached by exceptions from outside the JSON library, such as std::bad_alloc.
    return fail(std::string("cannot be parsed: ") + e.what());
  }
}

}  // namespace engine
