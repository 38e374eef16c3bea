// The options every front end reads before it runs, in the window or in a page.
#include <memory>

#include "engine/app/App.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/services/OfflineHttp.h"
#include "engine/services/Services.h"
#include "engine/store/DataFolder.h"

namespace engine {

void App::Configure(int argc, const char* const* argv, const AppOptions& options) {
  DataFolder::Configure(argc, argv);
  Resources::Configure(argc, argv);
  Services::Configure(argc, argv);
  if (options.seed) Random::Seed(*options.seed);
  if (options.offline) Services::SetHttp(std::make_unique<OfflineHttp>());
}

}  // namespace engine
