/*
 * Builds a new desktop object on every call and hands its ownership to the caller, keeping none
 * itself; the application is the only one built from the shared AppConfig, the others take no
 * arguments.
 */
#include "engine/services/PlatformServices.h"

#include "engine/services/AppConfig.h"
#include "engine/services/CurlHttp.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/DesktopBrowser.h"
#include "engine/services/DesktopShareSheet.h"

namespace engine {

std::unique_ptr<Http> PlatformHttp() { return std::make_unique<CurlHttp>(); }
std::unique_ptr<Browser> PlatformBrowser() { return std::make_unique<DesktopBrowser>(); }
std::unique_ptr<ShareSheet> PlatformShareSheet() { return std::make_unique<DesktopShareSheet>(); }
// The desktop's window keeps its portrait size: no full screen.
std::unique_ptr<Application> PlatformApplication() { return std::make_unique<DesktopApplication>(AppConfig::Get()); }

}  // namespace engine
