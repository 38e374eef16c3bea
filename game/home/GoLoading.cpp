/*
 * The static flag drops at the first start, redirect or not, so later starts do nothing.
 */
#include "game/home/GoLoading.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace loom {

void GoLoading::Started() {
  if (engine::Scenes::Active().name() != "Loading" && isFirstTime) engine::Scenes::Load("Loading");
  isFirstTime = false;
}

}  // namespace loom
