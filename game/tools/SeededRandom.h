#pragma once
// A small seedable generator for the level tools (xoshiro256**), so a seed gives the same draws
// on every compiler and platform. Range follows the game's shared generator: a to b − 1.
#include <cstdint>

namespace loom {

class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t Next();
  // An integer from a to b − 1 (a when b ≤ a), without modulo bias.
  int Range(int a, int b);
  // A number from 0 (inclusive) to 1 (exclusive).
  double Unit();

  // Mixes a seed with a salt (a stage index, a level number) into an independent stream seed.
  static std::uint64_t Mix(std::uint64_t seed, std::uint64_t salt);

 private:
  std::uint64_t s_[4];
};

}  // namespace loom
