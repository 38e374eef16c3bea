/*
 * Lays pictures out in a grid of equal cells and paints them into one RGBA image. Render measures
 * the largest picture first, because the cell size and the image size both follow from it, then
 * draws each entry's pixels, ticks and label. All painting ends in Fill, which clips to the image,
 * so the callers pass coordinates unchecked.
 */
#include "game/tools/ContactSheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace loom {
namespace {

// 3 × 5 glyphs, one row per byte (three low bits, left pixel first).
struct Glyph {
  char c;
  unsigned char rows[5];
};
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}},
    {'3', {7, 1, 3, 1, 7}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}},
    {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}}, {'8', {7, 5, 7, 5, 7}},
    {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}},
    {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}},
    {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}},
    {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}},
    {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {'/', {1, 1, 2, 4, 4}},
};

// Letters match in upper case only, which is how the table lists them. A character without a glyph
// gives null.
const Glyph* Find(char c) {
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

// Clamping both loops to the image means a rectangle partly or wholly outside it writes only what
// overlaps.
void Fill(engine::RgbaImage& img, int x0, int y0, int w, int h, const std::uint8_t rgb[3]) {
  for (int y = std::max(y0, 0); y < std::min(y0 + h, img.height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x0 + w, img.width); ++x) {
      std::uint8_t* p = img.At(x, y);
      p[0] = rgb[0];
      p[1] = rgb[1];
      p[2] = rgb[2];
      p[3] = 255;
    }
}

void Text(engine::RgbaImage& img, const std::string& text, int x, int y, int size,
          const std::uint8_t rgb[3]) {
  // Each character advances four units, three for the glyph and one blank. One without a glyph,
  // such as a space, advances too and leaves a gap.
  for (char ch : text) {
    if (const Glyph* g = Find(ch))
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (g->rows[row] & (4 >> col)) Fill(img, x + col * size, y + row * size, size, size, rgb);
    x += 4 * size;
  }
}

// Clamps before scaling, so the rounded result fits a byte: 0.5 gives 128, and 1.2 gives 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

engine::RgbaImage ContactSheet::Render(const std::vector<Entry>& entries, int columns, int scale) {
  columns = std::max(columns, 1);
  scale = std::max(scale, 1);
  // Starting at 1 keeps the cell size positive for an empty list.
  int maxW = 1, maxH = 1;
  for (const auto& e : entries) {
    maxW = std::max(maxW, e.picture.width);
    maxH = std::max(maxH, e.picture.height);
  }
  // At scale 6 the gap is 18, the label strip 21 and the tick margin 12 pixels, so 32-pixel
  // pictures get cells 222 wide.
  const int gap = 3 * scale, label = 7 * std::max(scale / 2, 2), tick = 2 * scale;
  const int cellW = tick + maxW * scale + gap, cellH = maxH * scale + label + gap;
  // Rounds up: 7 entries in 6 columns give (7 + 5) / 6 = 2 rows.
  const int rows = std::max(1, (static_cast<int>(entries.size()) + columns - 1) / columns);
  engine::RgbaImage img(gap + columns * cellW, gap + rows * cellH);
  const std::uint8_t background[3] = {46, 44, 52}, ink[3] = {236, 232, 222}, mark[3] = {240, 190, 80};
  Fill(img, 0, 0, img.width, img.height, background);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    int x0 = gap + static_cast<int>(i % columns) * cellW + tick;
    int y0 = gap + static_cast<int>(i / columns) * cellH;
    for (int y = 0; y < e.picture.height; ++y)
      for (int x = 0; x < e.picture.width; ++x) {
        const auto& c = e.picture.colors[e.picture.At(x, y)];
        const std::uint8_t rgb[3] = {Byte(c.r), Byte(c.g), Byte(c.b)};
        Fill(img, x0 + x * scale, y0 + y * scale, scale, scale, rgb);
      }
    // Band ticks: a mark beside the first row of every stage after the first.
    int row = 0;
    // Slices of 10, 12 and 10 rows put ticks at rows 10 and 22. Writing s + 1 on the left avoids
    // unsigned wrap-around when there are no slices.
    for (std::size_t s = 0; s + 1 < e.slices.size(); ++s) {
      row += e.slices[s];
      // The mark straddles the boundary, and its width of tick - 1 leaves one clear pixel column
      // before the picture.
      Fill(img, x0 - tick, y0 + row * scale - std::max(scale / 4, 1), tick - 1,
           std::max(scale / 2, 2), mark);
    }
    Text(img, e.label, x0, y0 + e.picture.height * scale + std::max(scale / 2, 2),
         std::max(scale / 2, 2), ink);
  }
  return img;
}

}  // namespace loom
