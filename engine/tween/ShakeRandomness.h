#pragma once
#include <cstdint>

namespace engine {

// How freely a shake picks the direction of each swing.
enum class ShakeRandomness : std::uint8_t {
  Full,      // up to `randomness` degrees away from straight back
  Harmonic,  // a quarter of that: a steadier back-and-forth
};

}  // namespace engine
