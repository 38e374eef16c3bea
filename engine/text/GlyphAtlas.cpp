/*
 * Rasterises glyphs on demand and packs them into square pages that a renderer can copy. Get looks
 * up the quantised key; on a miss it rasterises, finds room through Pack, copies the rows, and
 * widens the page's dirty rectangle. Pack tries the existing pages in order before adding one.
 * Clear drops cache and pages together, since cached entries hold page indices.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Font.h"

namespace engine {
namespace {
constexpr int kManyPages = 16;  // 16 MB of glyphs: something lays out at too many sizes
}

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::clamp(pageSize, 64, 8192)) {}

size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
  uint64_t h = static_cast<uint64_t>(k.font) * 0x9E3779B97F4A7C15ull;
  h ^= (static_cast<uint64_t>(k.glyph) << 1) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h ^= (static_cast<uint64_t>(k.size) << 20 | static_cast<uint64_t>(k.outline)) + 0x85EBCA77C2B2AE63ull + (h << 6) + (h >> 2);
  return static_cast<size_t>(h);
}

const uint8_t* GlyphAtlas::PagePixels(int page) const {
  return page >= 0 && page < PageCount() ? pages_[page].pixels.data() : nullptr;
}

uint64_t GlyphAtlas::PageVersion(int page) const {
  return page >= 0 && page < PageCount() ? pages_[page].version : 0;
}

AtlasRect GlyphAtlas::TakeDirtyRect(int page) {
  if (page < 0 || page >= PageCount()) return {};
  AtlasRect r = pages_[page].dirty;
  pages_[page].dirty = {};
  return r;
}

void GlyphAtlas::Clear() {
  // Page versions restart at 0 with the new pages, so they compare only within one generation;
  // rasterCount_ carries on.
  cache_.clear();
  pages_.clear();
  ++generation_;
}

bool GlyphAtlas::PackInto(Page& p, int w, int h, int& x, int& y) {
  // Shelf packing: the first shelf tall enough (but not wastefully tall) with room left.
  for (Shelf& s : p.shelves) {
    // A glyph must fill at least three quarters of the shelf's height: a shelf 20 high takes
    // glyphs 15 to 20 high.
    if (h <= s.height && h * 4 >= s.height * 3 && s.x + w <= pageSize_) {
      x = s.x;
      y = s.y;
      s.x += w;
      return true;
    }
  }
  if (p.nextY + h > pageSize_ || w > pageSize_) return false;
  p.shelves.push_back({p.nextY, h, w});
  x = 0;
  y = p.nextY;
  p.nextY += h;
  return true;
}

bool GlyphAtlas::Pack(int w, int h, int& page, int& x, int& y) {
  // Rejecting oversized glyphs first means no page is added in vain, and the final PackInto on an
  // empty page succeeds.
  if (w > pageSize_ || h > pageSize_) return false;
  for (int i = 0; i < PageCount(); ++i)
    if (PackInto(pages_[i], w, h, x, y)) {
      page = i;
      return true;
    }
  pages_.emplace_back();
  pages_.back().pixels.assign(static_cast<size_t>(pageSize_) * pageSize_, 0);
  if (PageCount() > kManyPages && !warnedPages_) {
    warnedPages_ = true;
    Log::Warning("text: glyph atlas has grown past " + std::to_string(kManyPages) +
                 " pages; texts are drawn at too many sizes");
  }
  page = PageCount() - 1;
  return PackInto(pages_.back(), w, h, x, y);
}

const AtlasGlyph& GlyphAtlas::Get(Font& font, uint32_t glyph, float pixelSize, float outlinePixels) {
  // Rounds to quarter pixels: 12.3 gives 49, rasterised as 12.25. An outline of 0.1 rounds to 0
  // and shares the entry without outline.
  Key key{font.Id(), glyph, static_cast<int>(std::lround(pixelSize * 4)),
          outlinePixels > 0 ? static_cast<int>(std::lround(outlinePixels * 4)) : 0};
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;

  AtlasGlyph entry;
  GlyphBitmap bm;
  ++rasterCount_;
  if (key.size > 0 && font.Rasterize(glyph, key.size / 4.0f, key.outline / 4.0f, bm) && bm.width > 0 &&
      bm.height > 0) {
    const int w = bm.width + 2 * kPadding, h = bm.height + 2 * kPadding;
    int page = -1, x = 0, y = 0;
    if (Pack(w, h, page, x, y)) {
      // The reference is taken after Pack, which may grow pages_ and move its elements.
      Page& p = pages_[page];
      for (int row = 0; row < bm.height; ++row)
        std::memcpy(&p.pixels[static_cast<size_t>(y + kPadding + row) * pageSize_ + x + kPadding],
                    &bm.pixels[static_cast<size_t>(row) * bm.width], bm.width);
      ++p.version;
      if (p.dirty.Empty()) {
        p.dirty = {x, y, w, h};
      } else {
        // The far edges are worked out first, because they need the old x and y that the next
        // lines overwrite.
        int x1 = std::max(p.dirty.x + p.dirty.width, x + w), y1 = std::max(p.dirty.y + p.dirty.height, y + h);
        p.dirty.x = std::min(p.dirty.x, x);
        p.dirty.y = std::min(p.dirty.y, y);
        p.dirty.width = x1 - p.dirty.x;
        p.dirty.height = y1 - p.dirty.y;
      }
      entry = {page, x, y, w, h, bm.left - kPadding, bm.top + kPadding};
    } else {
      Log::Warning("text: glyph " + std::to_string(glyph) + " of " + font.Family() + " at " +
                   std::to_string(key.size / 4.0f) + " px is larger than an atlas page; not drawn");
    }
  }
  // Failures are cached too, with page -1, so spaces and oversized glyphs are not rasterised again
  // until Clear. The reference survives later insertions, as unordered_map does not move its
  // elements.
  return cache_.emplace(key, entry).first->second;
}

}  // namespace engine
