/*
 * Clears `instance` only while it still points to this host.
 */
#include "game/board/BoardHost.h"

namespace loom {

BoardHost::~BoardHost() {
  if (instance == this) instance = nullptr;
}

}  // namespace loom
