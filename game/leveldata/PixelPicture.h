#pragma once
// A level picture: a palette and one colour id per pixel, rows from the top. Read from the
// text format of the level sources (a legend of characters and a character grid) or from an
// image.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Png.h"

namespace loom {

class PixelPicture {
 public:
  int width = 0;
  int height = 0;
  std::vector<engine::Color> colors;
  std::vector<std::string> paletteNames;  // per colour: the palette item asked for, or ""
  std::vector<std::uint8_t> data;         // width × height colour ids

  int At(int x, int y) const { return data[static_cast<std::size_t>(x + y * width)]; }
  // Pixels of each colour in rows [firstRow, firstRow + rows).
  std::vector<int> CountColors(int firstRow, int rows) const;

  // Colours in order of first appearance, row by row from the top. With `roundTenths` each
  // channel is first rounded to one decimal, halves to the even tenth, so near colours merge.
  static std::optional<PixelPicture> FromImage(const engine::RgbaImage& image, bool roundTenths,
                                               std::string* error);
  // The legend ("<char> <#rrggbb> [palette name]", one per line) and the grid (one text line
  // per row, one legend character per pixel). Messages name `name` and the line.
  static std::optional<PixelPicture> FromText(const std::vector<std::string>& legend,
                                              const std::vector<std::string>& grid,
                                              std::string_view name, int firstGridLine,
                                              std::string* error);
  // One decimal, halves to the even tenth: 0.55 → 0.6, 0.45 → 0.4, 0.05 → 0.0, 0.15 → 0.2.
  static float RoundTenth(float v);
  // "#d9302b" (or "#d9302bff") → colour; nothing when malformed.
  static std::optional<engine::Color> ParseHex(std::string_view text);
  // The picture as an image, one pixel per pixel.
  engine::RgbaImage ToImage() const;
};

}  // namespace loom
