/*
 * Writes analytics events as JSON lines to a file in the data folder. Record stamps and serialises
 * an event, then holds it until Initialize has run or passes it to Append, which gets a descriptor
 * from OpenFile and writes the line. Held lines are flushed in arrival order and keep the time
 * they were recorded. File failures are logged and the event is lost; callers are not told.
 */
#include "engine/services/DesktopAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/services/Moment.h"
#include "engine/store/DataFolder.h"

namespace engine {

DesktopAnalytics::DesktopAnalytics(std::string file) : file_(std::move(file)) {}

DesktopAnalytics::~DesktopAnalytics() {
  if (fd_ >= 0) ::close(fd_);
}

int DesktopAnalytics::OpenFile(const std::string& path, std::string& error) {
  if (fd_ >= 0) {
    struct stat atPath {}, open {};
    // A descriptor follows its file through a rename or delete, so the path's inode and device are
    // compared with the open file's; a mismatch means lines would land in the old file.
    if (path == fdPath_ && ::stat(path.c_str(), &atPath) == 0 && ::fstat(fd_, &open) == 0 &&
        atPath.st_ino == open.st_ino && atPath.st_dev == open.st_dev)
      return fd_;
    ::close(fd_);
    fd_ = -1;
  }
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) error = std::strerror(errno);
  fdPath_ = path;
  return fd_;
}

void DesktopAnalytics::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  Log::Info("Analytics: started, writing to " + (DataFolder::Path() / file_).string());
  auto held = std::move(held_);
  held_.clear();
  for (const auto& line : held) Append(line);
}

void DesktopAnalytics::Record(std::string_view name, std::optional<double> value) {
  nlohmann::json j;
  j["time"] = Moment::Now().ToIso8601();
  j["event"] = std::string(name);
  if (value) {
    // JSON has no NaN or infinity, so such a value is written as null.
    if (std::isfinite(*value)) j["value"] = *value;
    else j["value"] = nullptr;
  }
  // Replace, not throw, on a name that is not valid UTF-8; escapes keep it on one line.
  std::string line = Resources::JsonText(j);
  if (!initialized_) {
    if (held_.empty()) Log::Warning("Analytics: event before Initialize; held until it runs");
    held_.push_back(std::move(line));
    return;
  }
  Append(line);
}

void DesktopAnalytics::Append(const std::string& line) {
  auto path = DataFolder::Locate(file_);
  if (!path) return;
  std::string data = line + "\n";
  std::string error;
  // One write with O_APPEND: the line lands whole even if another process appends too.
  const int fd = OpenFile(path->string(), error);
  bool ok = fd >= 0;
  if (ok) {
    ssize_t n;
    do n = ::write(fd, data.data(), data.size());
    while (n < 0 && errno == EINTR);
    // A partial write counts as a failure and the rest is not retried.
    if (n != static_cast<ssize_t>(data.size())) {
      ok = false;
      error = n < 0 ? std::strerror(errno) : "short write";
    }
  }
  // Say it once per failure streak, not once per event.
  if (!ok && !failing_) Log::Warning("Analytics: cannot append to " + path->string() + ": " + error);
  // Success ends the streak: fail, fail, success, fail logs two warnings.
  failing_ = !ok;
}

}  // namespace engine
