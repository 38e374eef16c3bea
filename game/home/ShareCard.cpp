/*
 * Draws the share card in memory. Compose picks a cell size from the level's grid, lays out both
 * texts to learn their heights, and from those stacks the parts of the card and sizes the image.
 * Then it paints from back to front: background, frame, paper, cells, text. Fill writes solid
 * rectangles and Draw blends glyphs, and both clip to the image, so Compose need not check edges.
 */
#include "game/home/ShareCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/text/TextLayouter.h"

namespace loom {

using namespace engine;

namespace {

constexpr int kMargin = 90;
constexpr int kPictureBox = ShareCard::kWidth - 2 * kMargin;  // the widest and tallest the picture gets
constexpr int kMaxCell = 28;
constexpr float kLineSize = 46, kNameSize = 72;

// Clips to the image first, so a rectangle partly or wholly outside paints just what overlaps.
// Channels are clamped to 0..1 before scaling; the alpha in `c` is ignored and every painted pixel
// comes out opaque.
void Fill(RgbaImage& img, int x0, int y0, int w, int h, Color c) {
  const int x1 = std::min(img.width, x0 + w), y1 = std::min(img.height, y0 + h);
  for (int y = std::max(0, y0); y < y1; ++y)
    for (int x = std::max(0, x0); x < x1; ++x) {
      std::uint8_t* p = img.At(x, y);
      p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255));
      p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255));
      p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255));
      p[3] = 255;
    }
}

struct TextBlock {
  TextLayout layout;
  int height = 0;
};

TextBlock LayOut(std::string_view text, float size, FontWeight weight, std::string_view language) {
  TextStyle style;
  style.size = size;
  style.weight = weight;
  style.align = TextAlign::Center;
  style.language = std::string(language);
  TextBlock block;
  // Laid out around x = 0 with its first line's top at y = 0 (layout space, y up).
  block.layout = TextLayouter::Shared().Layout(text, style, TextBox{-kPictureBox / 2.f, 0, static_cast<float>(kPictureBox), 0});
  block.height = static_cast<int>(std::ceil(block.layout.bounds.Height()));
  return block;
}

// Blends the glyphs' coverage in `c` with the block's top at image row `top`.
void Draw(RgbaImage& img, const TextBlock& block, int top, Color c) {
  GlyphAtlas& atlas = *TextLayouter::Shared().Atlas();
  const float page = static_cast<float>(atlas.PageSize());
  for (const TextGlyph& g : block.layout.glyphs) {
    const TextQuad& q = g.quad;
    if (!g.visible || q.page < 0) continue;
    const std::uint8_t* cover = atlas.PagePixels(q.page);
    const int u0 = static_cast<int>(std::lround(q.u0 * page)), v0 = static_cast<int>(std::lround(q.v0 * page));
    const int w = static_cast<int>(std::lround((q.u1 - q.u0) * page));
    const int h = static_cast<int>(std::lround((q.v1 - q.v0) * page));
    const int x0 = static_cast<int>(std::lround(q.x0)) + img.width / 2;
    // Layout space has y up and image rows run down, so the quad's top y1 is taken from `top`:
    // with top 758 and y1 -10 the glyph starts at row 768.
    const int y0 = top - static_cast<int>(std::lround(q.y1));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int ix = x0 + x, iy = y0 + y;
        if (ix < 0 || iy < 0 || ix >= img.width || iy >= img.height) continue;
        const float a = cover[static_cast<std::size_t>(v0 + y) * atlas.PageSize() + u0 + x] / 255.f;
        std::uint8_t* p = img.At(ix, iy);
        const float rgb[] = {c.r, c.g, c.b};
        // Mixes by coverage: at a = 0.25, a channel of 200 under a text channel of 0 becomes 150.
        // Alpha stays as Fill left it.
        for (int k = 0; k < 3; ++k)
          p[k] = static_cast<std::uint8_t>(std::lround(p[k] * (1 - a) + rgb[k] * 255 * a));
      }
  }
}

}  // namespace

RgbaImage ShareCard::Compose(const LevelAssets& level, std::string_view line, std::string_view name,
                             std::string_view language) {
  const int cols = LevelAssets::kRowWidth;
  const int rows = static_cast<int>(level.texture_Data.size()) / cols;
  // The tighter of width and height decides: 45 rows allow 900 / 45 = 20 pixels if the columns
  // allow as much, and small grids stop at 28. With no rows the cap stands in, since the division
  // would be by zero.
  const int cell = std::clamp(std::min(kPictureBox / cols, rows > 0 ? kPictureBox / rows : kMaxCell), 1, kMaxCell);
  const int gap = cell >= 8 ? 2 : 0;  // the stitches stand apart, as on the board
  const int picW = cols * cell, picH = rows * cell;
  const TextBlock lineBlock = LayOut(line, kLineSize, FontWeight::Bold, language);
  const TextBlock nameBlock = LayOut(name, kNameSize, FontWeight::Black, language);

  const int frame = 24;
  const int picTop = kMargin + frame;
  const int lineTop = picTop + picH + frame + 60;
  const int nameTop = lineTop + lineBlock.height + 40;
  RgbaImage img(ShareCard::kWidth, nameTop + nameBlock.height + kMargin);
  Fill(img, 0, 0, img.width, img.height, Color::Hex(0xFFF4E6));
  const int picLeft = (ShareCard::kWidth - picW) / 2;
  Fill(img, picLeft - frame, picTop - frame, picW + 2 * frame, picH + 2 * frame, Color::Hex(0x8C6BE8));
  // Inset by half the frame, which leaves a 12-pixel band of the frame colour on each side.
  Fill(img, picLeft - frame / 2, picTop - frame / 2, picW + frame, picH + frame, Color::Hex(0xFFFDF8));
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      const std::size_t id = level.texture_Data[static_cast<std::size_t>(x + y * cols)];
      if (id >= level.texture_Colors.size()) continue;  // a bad id stays blank rather than crash
      Color c = level.texture_Colors[id];
      // Fill would paint a nearly clear colour solid, so it is skipped and the paper shows.
      if (c.a <= 0.01f) continue;
      Fill(img, picLeft + x * cell + gap / 2, picTop + y * cell + gap / 2, cell - gap, cell - gap, c);
    }
  Draw(img, lineBlock, lineTop, Color::Hex(0x4A2C8A));
  Draw(img, nameBlock, nameTop, Color::Hex(0x6A3FD0));
  return img;
}

}  // namespace loom
