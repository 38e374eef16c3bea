/*
 * Lets one process at a time own a folder, using flock on a file inside it. TryAcquire reports the
 * lock as acquired, held elsewhere, or failed with a detail text, and destroying the lock object
 * releases it. The file stays behind, since only the lock on it counts.
 */
#include "engine/store/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::optional<long> ReadHolder(int fd) {
  char buf[32] = {};
  // Reads one byte less than buf holds, so the text stays zero-terminated for strtol.
  ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return std::nullopt;
  char* end = nullptr;
  long pid = std::strtol(buf, &end, 10);
  if (end == buf || pid <= 0) return std::nullopt;
  return pid;
}

}  // namespace

InstanceLock::Attempt InstanceLock::TryAcquire(const fs::path& folder) {
  Attempt attempt;
  std::error_code ec;
  fs::create_directories(folder, ec);
  fs::path file = folder / kFileName;
  // Opened without O_TRUNC, so a losing copy does not wipe the holder's id.
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    attempt.detail = file.string() + ": " + std::strerror(errno);
    return attempt;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Only this error means another holder; its id can be absent if it is still being written.
    if (errno == EWOULDBLOCK) {
      attempt.outcome = Outcome::Held;
      attempt.holder = ReadHolder(fd);
    } else {
      attempt.detail = file.string() + ": " + std::strerror(errno);
    }
    close(fd);
    return attempt;
  }
  // The holder's id, for the message a second copy shows; the lock alone decides.
  const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
  if (ftruncate(fd, 0) == 0 && pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    // Informational only; the lock holds without it.
  }
  attempt.outcome = Outcome::Acquired;
  attempt.lock.reset(new InstanceLock(fd, std::move(file)));
  return attempt;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) {
    flock(fd_, LOCK_UN);
    close(fd_);
  }
}

}  // namespace engine
