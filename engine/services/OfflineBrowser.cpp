/*
 * Logs the refused link and returns false, so callers know nothing was opened.
 */
#include "engine/services/OfflineBrowser.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool OfflineBrowser::OpenUrl(std::string_view url) {
  Log::Info("Browser: offline, not opening " + std::string(url));
  return false;
}

}  // namespace engine
