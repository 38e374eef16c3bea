#pragma once
// One running copy per data folder: an exclusive lock (flock) on a file in the folder, held for
// the life of the object. The operating system drops it when the process ends in any way, so a
// copy killed with SIGKILL never blocks the next start. The lock file itself stays; only the
// lock on it matters.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class InstanceLock {
 public:
  static constexpr const char* kFileName = "instance.lock";

  enum class Outcome {
    Acquired,  // this process holds the folder
    Held,      // another live process holds it
    Unusable,  // the lock file cannot be made (an unwritable folder): run unguarded
  };

  struct Attempt {
    Outcome outcome = Outcome::Unusable;
    std::unique_ptr<InstanceLock> lock;  // set when Acquired
    std::optional<long> holder;          // the holder's process id, when Held and known
    std::string detail;                  // why, when Unusable
  };

  // Takes the lock in `folder` without waiting (creating the folder if needed).
  static Attempt TryAcquire(const std::filesystem::path& folder);

  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  const std::filesystem::path& File() const { return file_; }

 private:
  InstanceLock(int fd, std::filesystem::path file) : fd_(fd), file_(std::move(file)) {}
  int fd_ = -1;
  std::filesystem::path file_;
};

}  // namespace engine
