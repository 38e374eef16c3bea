#pragma once
// The services that reach outside the process differently on each platform; Services hands
// them out until others are installed. The desktop's are in PlatformServices.cpp, the page's
// (fetch, window.open, the Web Share API, the Fullscreen API) in PlatformServicesWeb.cpp.
#include <memory>

#include "engine/services/Application.h"
#include "engine/services/Browser.h"
#include "engine/services/Http.h"
#include "engine/services/ShareSheet.h"

namespace engine {

std::unique_ptr<Http> PlatformHttp();
std::unique_ptr<Browser> PlatformBrowser();
std::unique_ptr<ShareSheet> PlatformShareSheet();
std::unique_ptr<Application> PlatformApplication();

}  // namespace engine
