#pragma once
#include "engine/core/Node.h"

namespace loom {

// The long-lived managers every scene relies on (translations, sound, toast, tunables, coins,
// ads, the panel navigator with the loading overlay), each
// on a node of its own so a duplicate can destroy just itself. Built by the first scene;
// later scenes that build them again see the duplicates remove themselves.
void BuildManagers();

}  // namespace loom
