#include "engine/services/DesktopBrowser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The opener's full path: as given when it has a slash, else the first match in $PATH.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    if (dir.empty()) continue;
    std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

}  // namespace

bool DesktopBrowser::IsAllowed(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme = Lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "http" || scheme == "https") return rest.starts_with("//") && rest.size() > 2;
  return scheme == "market" && !rest.empty();
}

bool DesktopBrowser::OpenUrl(std::string_view url) {
  std::string link(url);
  if (!IsAllowed(url)) {
    Log::Warning("Browser: refusing to open '" + link + "': only http, https and market links are opened");
    return false;
  }
  std::string program = FindProgram(opener_);
  if (program.empty()) {
    Log::Warning("Browser: cannot open " + link + ": " + opener_ + " was not found");
    return false;
  }
  // Everything the children need is built before fork: after it only exec-safe calls are made.
  std::vector<char*> argv{program.data(), link.data(), nullptr};
  pid_t child = fork();
  if (child < 0) {
    Log::Warning("Browser: cannot open " + link + ": fork failed: " + std::strerror(errno));
    return false;
  }
  if (child == 0) {
    // A grandchild runs the opener; the child exits at once so we can reap it now and the
    // opener is adopted by init instead of becoming our zombie.
    pid_t grandchild = fork();
    if (grandchild == 0) {
      int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
      }
      setsid();
      execv(argv[0], argv.data());
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Warning("Browser: cannot open " + link + ": could not start " + program);
    return false;
  }
  Log::Info("Browser: opening " + link);
  return true;
}

}  // namespace engine
