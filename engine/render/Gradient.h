#pragma once
// A colour that changes over 0..1: keys blended in straight lines, flat outside them.
#include <initializer_list>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientKey {
  float time = 0;
  Color color;
};

class Gradient {
 public:
  Gradient(Color constant = Color::White()) : keys_{{0, constant}} {}
  Gradient(std::initializer_list<GradientKey> keys) : keys_(keys) {
    if (keys_.empty()) keys_.push_back({0, Color::White()});
  }
  // Opaque `c` fading to transparent over the last part of the span.
  static Gradient FadeOut(Color c = Color::White(), float fadeFrom = 0.6f) {
    return Gradient{{0, c}, {fadeFrom, c}, {1, c.WithAlpha(0)}};
  }

  Color At(float t) const {
    if (t <= keys_.front().time) return keys_.front().color;
    for (std::size_t i = 1; i < keys_.size(); ++i)
      if (t <= keys_[i].time) {
        const GradientKey &a = keys_[i - 1], &b = keys_[i];
        float span = b.time - a.time;
        return span > 0 ? Lerp(a.color, b.color, (t - a.time) / span) : b.color;
      }
    return keys_.back().color;
  }
  const std::vector<GradientKey>& keys() const { return keys_; }

 private:
  std::vector<GradientKey> keys_;
};

}  // namespace engine
