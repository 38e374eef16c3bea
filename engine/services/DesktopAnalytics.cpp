#include "engine/services/DesktopAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Moment.h"
#include "engine/store/DataFolder.h"

namespace engine {

DesktopAnalytics::DesktopAnalytics(std::string file) : file_(std::move(file)) {}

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
    if (std::isfinite(*value)) j["value"] = *value;
    else j["value"] = nullptr;
  }
  // Replace, not throw, on a name that is not valid UTF-8; escapes keep it on one line.
  std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
  std::error_code ec;
  std::filesystem::create_directories(path->parent_path(), ec);
  std::string data = line + "\n";
  // One write with O_APPEND: the line lands whole even if another process appends too.
  int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  std::string error = ok ? "" : std::strerror(errno);
  if (ok) {
    ssize_t n;
    do n = ::write(fd, data.data(), data.size());
    while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(data.size())) {
      ok = false;
      error = n < 0 ? std::strerror(errno) : "short write";
    }
    ::close(fd);
  }
  // Say it once per failure streak, not once per event.
  if (!ok && !failing_) Log::Warning("Analytics: cannot append to " + path->string() + ": " + error);
  failing_ = !ok;
}

}  // namespace engine
