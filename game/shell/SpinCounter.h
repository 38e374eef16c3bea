#pragma once
// The wins that count towards the next free spin, and how many it takes: stored values that
// the win card shows and the spin wheel spends.
namespace loom {

class SpinCounter {
 public:
  static int Count();
  static void SetCount(int value);
  static void Add(int wins) { SetCount(Count() + wins); }
  static int Target();
  static void SetTarget(int value);
};

}  // namespace loom
