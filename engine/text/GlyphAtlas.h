#pragma once
// CPU-side glyph pages (8-bit coverage, square) that a renderer uploads as textures. Glyphs are
// rasterised once per (font, glyph, raster size, outline width) and packed on shelves; each
// page counts versions and keeps the rectangle written since the renderer last took it, so an
// upload is needed only when the version moved and can be limited to that rectangle.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;

struct AtlasGlyph {
  int page = -1;         // −1: no ink (a space) or cannot be drawn
  int x = 0, y = 0;      // texel rectangle in the page, padding included
  int width = 0, height = 0;
  int left = 0, top = 0; // from the glyph origin to the rectangle's top-left, padding included
};

struct AtlasRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

class GlyphAtlas {
 public:
  static constexpr int kDefaultPageSize = 1024;
  static constexpr int kPadding = 1;  // clear texels around each glyph so filtering never bleeds

  static GlyphAtlas& Shared();
  explicit GlyphAtlas(int pageSize = kDefaultPageSize);

  // The cached glyph, rasterised and packed on first use. Sizes are quantised to a quarter pixel.
  const AtlasGlyph& Get(Font& font, uint32_t glyph, float pixelSize, float outlinePixels = 0);

  int PageSize() const { return pageSize_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  const uint8_t* PagePixels(int page) const;  // PageSize² bytes, rows top to bottom
  uint64_t PageVersion(int page) const;       // bumps whenever the page's pixels change
  // The region written since the last call; empty when nothing changed.
  AtlasRect TakeDirtyRect(int page);

  size_t GlyphCount() const { return cache_.size(); }
  int RasterCount() const { return rasterCount_; }  // rasterisations done, for cache checks
  // Bumps on Clear: layouts made before it point at texels that are gone.
  uint64_t Generation() const { return generation_; }
  void Clear();

 private:
  struct Key {
    int font;
    uint32_t glyph;
    int size;     // quarter pixels
    int outline;  // quarter pixels
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    std::vector<uint8_t> pixels;
    std::vector<Shelf> shelves;
    int nextY = 0;
    uint64_t version = 0;
    AtlasRect dirty;
  };
  bool Pack(int w, int h, int& page, int& x, int& y);
  bool PackInto(Page& p, int w, int h, int& x, int& y);

  int pageSize_;
  std::vector<Page> pages_;
  std::unordered_map<Key, AtlasGlyph, KeyHash> cache_;
  int rasterCount_ = 0;
  uint64_t generation_ = 0;
  bool warnedPages_ = false;
};

}  // namespace engine
