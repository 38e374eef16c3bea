/*
 * Mixes the input with a circular delay line that feeds back through a one-pole low-pass.
 */
#include "app/sfxgen/Echo.h"

#include <vector>

namespace sfx {

Samples Echo::Process(const Samples& in, double tail) const {
  Samples out(in.size() + static_cast<std::size_t>(tail * rate_), 0);
  std::vector<float> line(static_cast<std::size_t>(seconds_ * rate_) + 1, 0);
  std::size_t at = 0;
  float low = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float x = i < in.size() ? in[i] : 0;
    float delayed = line[at];
    low += static_cast<float>(tone_) * (delayed - low);  // each repeat a little darker
    // The input is scaled too, so with feedback 0.35 the first echo already sounds at 0.35.
    line[at] = static_cast<float>(feedback_) * (x + low);
    if (++at == line.size()) at = 0;
    out[i] = x + delayed;
  }
  return out;
}

}  // namespace sfx
