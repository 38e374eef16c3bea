/*
 * Converts level pictures between images, legend-and-grid text and the indexed form of one colour
 * id per pixel. Both readers build a colour table first-come and look each pixel up in a temporary
 * map. They keep paletteNames as long as colors, and ids must index colors, because CountColors
 * and ToImage use them without a check. Ids are single bytes, which is why both readers stop at
 * 256 colours. On failure they return nothing and write the reason only if an error pointer was
 * given.
 */
#include "game/leveldata/PixelPicture.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

namespace loom {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

float PixelPicture::RoundTenth(float v) {
  // Scaled in float, so a channel stored as 0.05f is the half 0.5 it stands for.
  const float scaled = v * 10.0f;
  return std::nearbyint(scaled) / 10.0f;  // default mode: halves to the even neighbour
}

std::vector<int> PixelPicture::CountColors(int firstRow, int rows) const {
  std::vector<int> count(colors.size(), 0);
  // Rows outside the picture are skipped, not shifted: firstRow −2 with 5 rows counts rows 0 to 2.
  for (int y = std::max(firstRow, 0); y < firstRow + rows && y < height; ++y)
    for (int x = 0; x < width; ++x) ++count[At(x, y)];
  return count;
}

std::optional<engine::Color> PixelPicture::ParseHex(std::string_view t) {
  if (!t.empty() && t.front() == '#') t.remove_prefix(1);
  if (t.size() != 6 && t.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits give an opaque colour and eight overwrite it.
  int v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < t.size() / 2; ++i) {
    int hi = HexDigit(t[2 * i]), lo = HexDigit(t[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    v[i] = hi * 16 + lo;
  }
  return engine::Color(v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f);
}

std::optional<PixelPicture> PixelPicture::FromImage(const engine::RgbaImage& image,
                                                    bool roundTenths, std::string* error) {
  if (image.width <= 0 || image.height <= 0) {
    if (error) *error = "the image is empty";
    return std::nullopt;
  }
  PixelPicture p;
  p.width = image.width;
  p.height = image.height;
  p.data.resize(static_cast<std::size_t>(p.width) * p.height);
  std::map<std::uint32_t, int> index;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* px = image.At(x, y);
      engine::Color c(px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, px[3] / 255.f);
      if (roundTenths) c = {RoundTenth(c.r), RoundTenth(c.g), RoundTenth(c.b), RoundTenth(c.a)};
      // Colours are compared as packed bytes, after rounding, rather than as floats. With
      // roundTenths, channel bytes 130 and 140 both become 0.5, pack as 128 and share one id. The
      // widening to 32 bits keeps the shift by 24 out of a signed int's sign bit.
      std::uint32_t key = (std::uint32_t{ToByte(c.r)} << 24) | (std::uint32_t{ToByte(c.g)} << 16) |
                          (std::uint32_t{ToByte(c.b)} << 8) | ToByte(c.a);
      // emplace leaves an existing entry alone, so a known colour keeps its first id; a new one
      // gets the index it is about to take in colors.
      auto [it, fresh] = index.emplace(key, static_cast<int>(p.colors.size()));
      if (fresh) {
        if (p.colors.size() >= 256) {
          if (error) *error = "the image has more than 256 colours";
          return std::nullopt;
        }
        p.colors.push_back(c);
        p.paletteNames.emplace_back();
      }
      p.data[static_cast<std::size_t>(x + y * p.width)] = static_cast<std::uint8_t>(it->second);
    }
  return p;
}

std::optional<PixelPicture> PixelPicture::FromText(const std::vector<std::string>& legend,
                                                   const std::vector<std::string>& grid,
                                                   std::string_view name, int firstGridLine,
                                                   std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<PixelPicture> {
    if (error) *error = std::string(name) + ": " + what;
    return std::nullopt;
  };
  PixelPicture p;
  std::map<char, int> index;
  for (const std::string& line : legend) {
    std::istringstream in(line);
    // Fields are split at blanks, so a blank cannot be a legend character and a palette name ends
    // at its first blank. A missing name stays "".
    std::string key, hex, paletteName;
    in >> key >> hex >> paletteName;
    // Size counts bytes, so a character that takes several bytes in UTF-8 is refused, as is a
    // blank line.
    if (key.size() != 1) return fail("legend entry '" + line + "' must start with one character");
    auto color = ParseHex(hex);
    if (!color) return fail("legend entry '" + line + "' needs a colour such as #d9302b");
    // Only the character must be unique. Two characters with the same colour keep separate ids,
    // unlike in FromImage, and so can ask for different palette items.
    if (!index.emplace(key[0], static_cast<int>(p.colors.size())).second)
      return fail(std::string("legend character '") + key + "' is defined twice");
    p.colors.push_back(*color);
    p.paletteNames.push_back(paletteName);
  }
  if (p.colors.empty()) return fail("the legend is empty");
  if (p.colors.size() > 256) return fail("the legend has more than 256 colours");
  if (grid.empty()) return fail("the picture has no rows");
  p.width = static_cast<int>(grid.front().size());
  p.height = static_cast<int>(grid.size());
  for (int y = 0; y < p.height; ++y) {
    const std::string& row = grid[static_cast<std::size_t>(y)];
    // Equal row widths are what make the appended ids land at x + y * width, where At looks for
    // them.
    if (static_cast<int>(row.size()) != p.width)
      return fail("line " + std::to_string(firstGridLine + y) + ": row is " +
                  std::to_string(row.size()) + " pixels wide, the first row " +
                  std::to_string(p.width));
    for (int x = 0; x < p.width; ++x) {
      auto it = index.find(row[static_cast<std::size_t>(x)]);
      if (it == index.end())
        return fail("line " + std::to_string(firstGridLine + y) + ", column " + std::to_string(x) +
                    ": '" + row[static_cast<std::size_t>(x)] + "' is not in the legend");
      p.data.push_back(static_cast<std::uint8_t>(it->second));
    }
  }
  return p;
}

// An image read without roundTenths comes back with the same bytes, since dividing by 255 and
// ToByte cancel out.
engine::RgbaImage PixelPicture::ToImage() const {
  engine::RgbaImage img(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const engine::Color& c = colors[At(x, y)];
      std::uint8_t* px = img.At(x, y);
      px[0] = ToByte(c.r);
      px[1] = ToByte(c.g);
      px[2] = ToByte(c.b);
      px[3] = ToByte(c.a);
    }
  return img;
}

}  // namespace loom
