/*
 * Keeps one process-wide identity in a function-local static, built with its defaults on first
 * use.
 */
#include "engine/core/AppIdentity.h"

#include <utility>

namespace engine {
namespace {

AppIdentity& Current() {
  static AppIdentity identity;
  return identity;
}

}  // namespace

const AppIdentity& AppIdentity::Get() { return Current(); }

void AppIdentity::Set(AppIdentity identity) { Current() = std::move(identity); }

}  // namespace engine
