/*
 * Answers identity queries from values copied out of the config at construction, and turns Quit
 * into a flag plus a call to one process-wide hook guarded by a mutex.
 */
#include "engine/services/DesktopApplication.h"

#include <mutex>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"

#ifndef LOOM_VERSION
#define LOOM_VERSION "0.0.0"
#endif

namespace engine {
namespace {

std::mutex& HookMutex() {
  static std::mutex m;
  return m;
}

std::function<void()>& QuitHook() {
  static std::function<void()> hook;
  return hook;
}

}  // namespace

void DesktopApplication::SetQuitHook(std::function<void()> hook) {
  std::lock_guard lock(HookMutex());
  QuitHook() = std::move(hook);
}

DesktopApplication::DesktopApplication(const AppConfig& config)
    : identifier_(config.identifier), productName_(config.productName) {}

std::string DesktopApplication::Version() const { return LOOM_VERSION; }

void DesktopApplication::Quit() {
  quitRequested_ = true;
  // The hook is copied under the lock and called after its release, so a hook that calls
  // SetQuitHook does not deadlock.
  std::function<void()> hook;
  {
    std::lock_guard lock(HookMutex());
    hook = QuitHook();
  }
  Log::Info("Application: quit requested");
  if (hook) hook();
}

std::filesystem::path DesktopApplication::DataPath() const { return DataFolder::Path(); }

}  // namespace engine
