/*
 * Paints a level's pixel data into images in two ways. PaintFinishedPicture draws an opaque
 * picture with square cells of a chosen size and fills gaps with the blank colour.
 * PaintLevelPicture draws one image pixel per cell, leaves gaps unpainted, and can reduce the
 * picture to a two-tone silhouette with the help of BackgroundId.
 */
#include "game/level/PicturePainting.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/leveldata/LevelAssets.h"

namespace loom {

engine::RgbaImage PaintFinishedPicture(const LevelAssets& level, int cell, engine::Color blank) {
  const int cols = LevelAssets::kRowWidth;
  const int count = static_cast<int>(level.texture_Data.size());
  // Rounds up so a partly filled last row is still drawn: with 32 columns, 33 entries give 64 / 32
  // = 2 rows.
  const int rows = (count + cols - 1) / cols;
  cell = std::max(cell, 1);
  engine::RgbaImage img(cols * cell, rows * cell);
  auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  for (int p = 0; p < rows * cols; ++p) {
    // Past the end of the data the id is one beyond the palette, so the next line picks blank.
    const std::size_t id = p < count ? level.texture_Data[static_cast<std::size_t>(p)] : level.texture_Colors.size();
    engine::Color c = id < level.texture_Colors.size() ? level.texture_Colors[id] : blank;
    if (c.a <= 0.01f) c = blank;
    const std::uint8_t rgba[4] = {byte(c.r), byte(c.g), byte(c.b), 255};
    // Top left corner of the cell's block: with 32 columns and cell 4, p = 35 starts at x = 12, y
    // = 4.
    const int x0 = (p % cols) * cell, y0 = (p / cols) * cell;
    for (int y = y0; y < y0 + cell; ++y)
      for (int x = x0; x < x0 + cell; ++x) std::copy(rgba, rgba + 4, img.At(x, y));
  }
  return img;
}

namespace {

// The colour id the picture's edge shows most: its background, which a silhouette leaves out.
int BackgroundId(const LevelAssets& data, int cols, int rows) {
  // One extra slot collects the ids past the palette, so tally stays within the vector.
  std::vector<int> count(static_cast<std::size_t>(data.ColorCount()) + 1, 0);
  auto tally = [&](int x, int y) {
    const int id = data.PixelColor(x, y);
    ++count[static_cast<std::size_t>(std::min(id, data.ColorCount()))];
  };
  for (int x = 0; x < cols; ++x) tally(x, 0), tally(x, rows - 1);
  // Skips the first and last rows, already tallied, so corners aren't counted twice.
  for (int y = 1; y + 1 < rows; ++y) tally(0, y), tally(cols - 1, y);
  count.back() = 0;  // ids past the palette are no colour
  // On a tie the lowest id wins; with no valid id on the edge the result is 0.
  return static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin());
}

}  // namespace

engine::RgbaImage PaintLevelPicture(const LevelAssets& level, PictureLook look) {
  const int cols = LevelAssets::kRowWidth;
  // Rounds down, so an incomplete last row is left out here.
  const int rows = static_cast<int>(level.texture_Data.size()) / cols;
  if (rows <= 0) return engine::RgbaImage(cols, 1);
  const bool silhouette = look == PictureLook::Silhouette;
  const int background = silhouette ? BackgroundId(level, cols, rows) : -1;
  engine::RgbaImage image(cols, rows);
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      const int id = level.PixelColor(x, y);
      if (id >= level.ColorCount()) continue;  // a bad id stays clear rather than crash
      engine::Color c = level.texture_Colors[static_cast<std::size_t>(id)];
      if (c.a <= 0.01f) continue;
      // Comes after the alpha test, so see-through cells stay clear in a silhouette too.
      if (silhouette) c = engine::Color::Hex(id == background ? kSilhouetteGround : kSilhouette);
      std::uint8_t* p = image.At(x, y);
      const float rgba[] = {c.r, c.g, c.b, 1};
      for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(std::lround(rgba[k] * 255));
    }
  return image;
}

}  // namespace loom
