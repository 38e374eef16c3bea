#include "game/level/PicturePainting.h"

#include <algorithm>
#include <cmath>

#include "game/leveldata/LevelAssets.h"

namespace loom {

engine::RgbaImage PaintFinishedPicture(const LevelAssets& level, int cell, engine::Color blank) {
  const int cols = LevelAssets::kRowWidth;
  const int count = static_cast<int>(level.texture_Data.size());
  const int rows = (count + cols - 1) / cols;
  cell = std::max(cell, 1);
  engine::RgbaImage img(cols * cell, rows * cell);
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  for (int p = 0; p < rows * cols; ++p) {
    const std::size_t id = p < count ? level.texture_Data[static_cast<std::size_t>(p)] : level.texture_Colors.size();
    engine::Color c = id < level.texture_Colors.size() ? level.texture_Colors[id] : blank;
    if (c.a <= 0.01f) c = blank;
    const std::uint8_t rgba[4] = {byte(c.r), byte(c.g), byte(c.b), 255};
    const int x0 = (p % cols) * cell, y0 = (p / cols) * cell;
    for (int y = y0; y < y0 + cell; ++y)
      for (int x = x0; x < x0 + cell; ++x) std::copy(rgba, rgba + 4, img.At(x, y));
  }
  return img;
}

}  // namespace loom
