/*
 * Gives the store's after-commit hook an empty body for this platform.
 */
#include "engine/store/StoreSync.h"

namespace engine {

void StoreCommitted(const std::filesystem::path&) {}

}  // namespace engine
