/*
 * Sharing tries a process-wide clipboard hook and falls back to logging the text. The hook sits
 * behind a mutex, so it can be installed and used from different threads.
 */
#include "engine/services/DesktopShareSheet.h"

#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}

DesktopShareSheet::ClipboardHook& Hook() {
  static DesktopShareSheet::ClipboardHook hook;
  return hook;
}

}  // namespace

void DesktopShareSheet::SetClipboardHook(ClipboardHook hook) {
  std::lock_guard lock(HookMutex());
  Hook() = std::move(hook);
}

void DesktopShareSheet::Share(const ShareRequest& request) {
  ClipboardHook hook;
  {
    // Copied under the lock but called after it is released, so a hook that itself calls
    // SetClipboardHook does not deadlock.
    std::lock_guard lock(HookMutex());
    hook = Hook();
  }
  std::string what = "Share \"" + request.subject + "\"";
  if (!request.file.empty()) {
    // The error_code overload reports failure as false instead of throwing.
    std::error_code ec;
    bool exists = std::filesystem::exists(request.file, ec);
    Log::Info(what + ": file " + request.file.string() + (exists ? "" : " (missing)"));
  }
  if (hook && hook(request.text)) {
    Log::Info(what + ": text copied to the clipboard");
    return;
  }
  Log::Info(what + (hook ? ": clipboard failed; text: " : ": text: ") + request.text);
}

}  // namespace engine
