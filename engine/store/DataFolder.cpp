/*
 * Works out one data folder for the process and performs file operations beneath it. Resolve
 * chooses the folder from the arguments and environment; Configure or SetPath stores it in a
 * mutex-guarded state, and Path fills that state itself when nothing was stored. The file helpers
 * first pass their relative path through Locate, then report failure through their return value.
 * Configure belongs before the first file access, since each call uses whichever folder is
 * current.
 */
#include "engine/store/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

struct FolderState {
  std::mutex mutex;
  std::optional<fs::path> path;
};

FolderState& State() {
  static FolderState s;
  return s;
}

std::optional<std::string> ProcessEnv(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

fs::path HomeFolder(const DataFolder::GetEnv& getEnv) {
  if (auto home = getEnv("HOME"); home && !home->empty()) return *home;
  // No $HOME (a stripped service environment): ask the password database.
  struct passwd pw {};
  struct passwd* found = nullptr;
  char buf[4096];
  // getpwuid_r returns 0 even when there is no entry and then leaves `found` null, so both are
  // checked. pw_dir points into buf and is copied into the returned path before buf goes away.
  if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return fs::current_path();
}

std::string Errno() { return std::strerror(errno); }

// write may take fewer bytes than asked: if it takes 5 of 12, p moves on 5 and left becomes 7. On
// false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

fs::path DataFolder::Resolve(int argc, const char* const* argv, const GetEnv& getEnv,
                             const AppIdentity& identity) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    if (a == "--data-dir" && i + 1 < argc && argv[i + 1][0] != '\0') return argv[i + 1];
    // The prefix is 11 characters long, so a bare "--data-dir=" has size 11 and is ignored, like
    // an empty separate value.
    if (a.starts_with("--data-dir=") && a.size() > 11) return fs::path(a.substr(11));
  }
  if (!identity.dataFolderVariable.empty())
    if (auto dir = getEnv(identity.dataFolderVariable.c_str()); dir && !dir->empty()) return *dir;
  // The XDG rules say a relative $XDG_DATA_HOME is invalid and must be ignored.
  if (auto xdg = getEnv("XDG_DATA_HOME"); xdg && !xdg->empty() && fs::path(*xdg).is_absolute())
    return fs::path(*xdg) / identity.dataFolder;
  return HomeFolder(getEnv) / ".local" / "share" / identity.dataFolder;
}

void DataFolder::Configure(int argc, const char* const* argv) {
  SetPath(Resolve(argc, argv, ProcessEnv));
}

void DataFolder::SetPath(const fs::path& folder) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.path = folder;
}

fs::path DataFolder::Path() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Resolve runs with the mutex held, so it must not call Path or SetPath: the mutex is not
  // recursive. The result is kept, so later environment changes have no effect.
  if (!s.path) {
    s.path = Resolve(0, nullptr, ProcessEnv);
  }
  return *s.path;
}

std::optional<fs::path> DataFolder::Locate(std::string_view relative) {
  fs::path p(relative);
  bool escapes = p.is_absolute() || p.has_root_name() || p.has_root_directory();
  // Compared part by part: "a/../b" is refused though it would end up inside, while a name such as
  // "a..b" is accepted.
  for (const auto& part : p)
    if (part == "..") escapes = true;
  if (escapes) {
    Log::Warning("DataFolder: refusing path '" + std::string(relative) +
                 "': it must stay inside the data folder " + Path().string());
    return std::nullopt;
  }
  // Returned without joining, because Path() / "" would add a trailing separator.
  if (relative.empty() || relative == ".") return Path();
  return Path() / p;
}

bool DataFolder::Exists(std::string_view relative) {
  auto p = Locate(relative);
  std::error_code ec;
  return p && fs::exists(*p, ec);
}

bool DataFolder::MakeFolder(std::string_view relative) {
  auto p = Locate(relative);
  if (!p) return false;
  std::error_code ec;
  fs::create_directories(*p, ec);
  std::error_code dec;
  // The folder's presence decides, not ec, so one that already existed counts as success. The
  // separate dec preserves the creation error for the message.
  if (fs::is_directory(*p, dec)) return true;
  Log::Warning("DataFolder: cannot create folder " + p->string() + ": " +
               (ec ? ec.message() : std::string("a file is in the way")));
  return false;
}

std::optional<std::string> DataFolder::ReadFile(std::string_view relative) {
  auto p = Locate(relative);
  if (!p) return std::nullopt;
  std::error_code ec;
  if (!fs::exists(*p, ec)) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) {
    Log::Warning("DataFolder: cannot read " + p->string() + ": " + Errno());
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets the fail bit on ss, not on in, so it comes back as an empty string rather
  // than nullopt.
  if (in.bad()) {
    Log::Warning("DataFolder: error while reading " + p->string());
    return std::nullopt;
  }
  return ss.str();
}

bool DataFolder::ReplaceFileAtomically(std::string_view relative, std::string_view contents) {
  auto target = Locate(relative);
  if (!target) return false;
  if (relative.empty() || relative == ".") {
    Log::Warning("DataFolder: cannot replace the data folder itself with a file");
    return false;
  }
  fs::path folder = target->parent_path();
  std::error_code ec;
  fs::create_directories(folder, ec);

  // The temporary lives in the same folder so the rename cannot cross file systems.
  static std::atomic<unsigned> counter{0};
  // For store.json, process 321 and the first write, this gives .store.json.tmp-321-1. The process
  // id separates running copies and the counter separates threads.
  fs::path temp = folder / ("." + target->filename().string() + ".tmp-" +
                            std::to_string(::getpid()) + "-" + std::to_string(++counter));
  auto fail = [&](const std::string& what) {
    Log::Warning("DataFolder: cannot write " + target->string() + " (" + what + ")");
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  };

  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("create " + temp.string() + ": " + Errno());
  bool ok = WriteAll(fd, contents);
  // errno is read now because close can overwrite it.
  std::string err = ok ? "" : Errno();
  // Flushing before the rename keeps a crash from leaving the target name on contents that never
  // reached the disk.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = "fsync: " + Errno();
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = "close: " + Errno();
  }
  if (!ok) return fail(err);
  if (::rename(temp.c_str(), target->c_str()) != 0) return fail("rename: " + Errno());

  // Make the rename itself durable.
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool DataFolder::DeleteFile(std::string_view relative) {
  auto p = Locate(relative);
  if (!p) return false;
  if (relative.empty() || relative == ".") {
    Log::Warning("DataFolder: DeleteFile does not delete the data folder itself");
    return false;
  }
  std::error_code ec;
  // Needed because fs::remove would also delete an empty folder.
  if (fs::is_directory(*p, ec)) {
    Log::Warning("DataFolder: " + p->string() + " is a folder, not deleted");
    return false;
  }
  fs::remove(*p, ec);
  // Removing a missing file sets no error, so it counts as deleted.
  if (ec) {
    Log::Warning("DataFolder: cannot delete " + p->string() + ": " + ec.message());
    return false;
  }
  return true;
}

int DataFolder::DeleteMatching(std::string_view folder, std::string_view pattern) {
  auto dir = Locate(folder);
  if (!dir) return 0;
  std::error_code ec;
  if (!fs::is_directory(*dir, ec)) return 0;
  int deleted = 0;
  for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code sec;
    if (!it->is_regular_file(sec)) continue;
    if (!NameMatches(it->path().filename().string(), pattern)) continue;
    if (fs::remove(it->path(), sec)) ++deleted;
    else if (sec) Log::Warning("DataFolder: cannot delete " + it->path().string() + ": " + sec.message());
  }
  if (ec) Log::Warning("DataFolder: cannot list " + dir->string() + ": " + ec.message());
  return deleted;
}

bool DataFolder::NameMatches(std::string_view name, std::string_view pattern) {
  // Iterative wildcard match with single-star backtracking: linear in practice, no recursion.
  size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (starP != std::string_view::npos) {
      // The last star takes one more character and matching resumes just after it. With name
      // "a1b1" and pattern "*1", the first 1 matches but "b1" is left over, so the star grows to
      // "a1b" and the final 1 completes the match.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace engine
