/*
 * Produces pseudo-random numbers from four 64-bit words of state, which Seed fills from one number
 * through SplitMix. Integer, float and double draws share the sequence that Next advances.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Rng::Seed(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t Rng::Next() {
  // xoshiro256**
  const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

int Rng::Range(int a, int b) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (b <= a) return a;
  // Widened to 64 bits first, because b - a can overflow an int. Range(3, 7) has a span of 4 and
  // gives 3 to 6.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Rejection keeps the draw unbiased.
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

// Keeps the top 24 bits; dividing by 2^24 - 1 rather than 2^24 makes exactly 1 reachable.
float Rng::Value() { return static_cast<float>((Next() >> 40) / static_cast<double>((1ull << 24) - 1)); }

double Rng::Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

std::uint64_t Rng::Mix(std::uint64_t seed, std::uint64_t salt) {
  std::uint64_t x = seed ^ (salt * 0xd1b54a32d192ed03ull);
  return SplitMix(x);
}

float Rng::Range(float a, float b) { return a + (b - a) * Value(); }

// Seeded from the clock on first use, so runs differ until Seed is called.
Rng& Random::Shared() {
  static Rng rng(static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return rng;
}

}  // namespace engine
