#pragma once
// A number that changes over 0..1 (a particle's life): keys joined by straight lines, flat
// before the first key and after the last.
#include <initializer_list>
#include <vector>

namespace engine {

struct CurveKey {
  float time = 0, value = 0;
};

class Curve {
 public:
  Curve(float constant = 1) : keys_{{0, constant}} {}
  Curve(std::initializer_list<CurveKey> keys) : keys_(keys) {
    if (keys_.empty()) keys_.push_back({0, 1});
  }
  static Curve Linear(float from, float to) { return Curve{{0, from}, {1, to}}; }

  float At(float t) const {
    if (t <= keys_.front().time) return keys_.front().value;
    for (std::size_t i = 1; i < keys_.size(); ++i)
      if (t <= keys_[i].time) {
        const CurveKey &a = keys_[i - 1], &b = keys_[i];
        float span = b.time - a.time;
        return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
      }
    return keys_.back().value;
  }
  const std::vector<CurveKey>& keys() const { return keys_; }

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
