#pragma once
// The shared pseudo-random generator. Same seed, same sequence on every platform.
#include <cstdint>

namespace engine {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0x10011u) { Seed(seed); }
  void Seed(std::uint64_t seed);
  std::uint64_t Next();
  // [a, b − 1]; a when b <= a.
  int Range(int a, int b);
  // [a, b] inclusive.
  float Range(float a, float b);
  // [0, 1] inclusive.
  float Value();
  // [0, 1) in double precision.
  double Unit();
  // Mixes a seed with a salt (a stage index, a level number) into an independent stream seed.
  static std::uint64_t Mix(std::uint64_t seed, std::uint64_t salt);

 private:
  std::uint64_t s_[4];
};

class Random {
 public:
  static void Seed(std::uint64_t seed) { Shared().Seed(seed); }
  static int Range(int a, int b) { return Shared().Range(a, b); }
  static float Range(float a, float b) { return Shared().Range(a, b); }
  static float Fraction() { return Shared().Value(); }
  static Rng& Shared();
};

}  // namespace engine
