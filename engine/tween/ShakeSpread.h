#pragma once
#include <cstdint>

namespace engine {

// How freely a shake picks the direction of each swing.
enum class ShakeSpread : std::uint8_t {
  Wide,      // up to `randomness` degrees away from straight back
  Steady,    // a quarter of that: a steadier back-and-forth
};

}  // namespace engine
