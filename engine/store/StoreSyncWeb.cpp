// The page keeps the data folder in memory and copies it to the browser's persistent storage
// (IndexedDB) after every committed write; the page's script runs one copy at a time and
// another after it when writes came meanwhile, and copies again when the page is hidden.
#include <emscripten.h>

#include "engine/store/StoreSync.h"

namespace engine {

void StoreCommitted(const std::filesystem::path&) {
  EM_ASM({
    if (Module.loomPersist) Module.loomPersist();
  });
}

}  // namespace engine
