#pragma once
// The level tools draw with the engine's generator, so a seed gives the same draws on every
// compiler and platform, and the game's colour draws match the checker's.
#include "engine/core/Random.h"

namespace loom {

using SeededRandom = engine::Rng;

}  // namespace loom
