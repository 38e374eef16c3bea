#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H
#include <hb.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Ids are not taken from an address, so a cache entry left by a destroyed font cannot match a
// newer one.
std::atomic<int> g_nextFontId{1};

// Copies an 8-bit FreeType bitmap, whatever its pitch's sign.
bool CopyBitmap(const FT_Bitmap& bm, int left, int top, GlyphBitmap& out) {
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = left;
  out.top = top;
  out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
  // A blank glyph such as a space succeeds with no pixels, whatever its pixel mode.
  if (out.width == 0 || out.height == 0) return true;
  if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return false;
  for (int row = 0; row < out.height; ++row) {
    // With a negative pitch the buffer starts at the bottom row: for 3 rows and pitch -8, row 0 is
    // read at buffer + 16. Only width bytes are copied, which drops the row padding.
    const unsigned char* src = bm.pitch >= 0 ? bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch
                                             : bm.buffer + static_cast<ptrdiff_t>(out.height - 1 - row) * -bm.pitch;
    std::memcpy(&out.pixels[static_cast<size_t>(row) * out.width], src, out.width);
  }
  return true;
}

uint32_t ReadU32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// What is wrong with an OpenType file's table directory (the face's, in a collection), or ""
// when every table it lists lies within the file. A file cut short loses its last tables, yet
// FreeType opens it and only its glyphs fail; this finds the loss before any text uses it.
// Formats other than OpenType are left to FreeType.
std::string TableDirectoryProblem(const unsigned char* data, size_t length, int faceIndex) {
  if (length < 12) return "the file is too short to be a font";
  size_t directory = 0;
  const uint32_t tag = ReadU32(data);
  if (tag == 0x74746366) {  // 'ttcf': a collection, one directory per face
    const uint32_t faces = ReadU32(data + 8);
    if (faceIndex < 0 || static_cast<uint32_t>(faceIndex) >= faces)
      return "the collection has no face " + std::to_string(faceIndex);
    const size_t at = 12 + 4 * static_cast<size_t>(faceIndex);
    if (at + 4 > length) return "the collection's list of faces is cut short";
    directory = ReadU32(data + at);
  } else if (tag != 0x00010000 && tag != 0x4F54544F && tag != 0x74727565) {  // 1.0, 'OTTO', 'true'
    return "";
  }
  if (directory + 12 > length) return "the face's table directory is cut short";
  const size_t tables = ReadU16(data + directory + 4);
  if (directory + 12 + 16 * tables > length) return "the face's table directory is cut short";
  for (size_t i = 0; i < tables; ++i) {
    const unsigned char* record = data + directory + 12 + 16 * i;
    const uint64_t end = uint64_t{ReadU32(record + 8)} + ReadU32(record + 12);
    if (end > length) {
      const char name[5] = {static_cast<char>(record[0]), static_cast<char>(record[1]),
                            static_cast<char>(record[2]), static_cast<char>(record[3]), 0};
      return "its table '" + std::string(name) + "' ends past the end of the file (" +
             std::to_string(length) + " bytes; the file is cut short)";
    }
  }
  return "";
}

}  // namespace

Font::Font(FT_LibraryRec_* library, std::string path, int faceIndex, std::string family,
           float embolden, std::shared_ptr<const FaceCoverage> coverage)
    : id_(g_nextFontId++),
      library_(library),
      path_(std::move(path)),
      faceIndex_(faceIndex),
      family_(std::move(family)),
      embolden_(embolden),
      coverage_(std::move(coverage)) {}

// The face reads the blob's memory, so it goes before the blob. Both FreeType objects also need
// library_ alive here.
Font::~Font() {
  if (stroker_) FT_Stroker_Done(stroker_);
  if (face_) FT_Done_Face(face_);
  if (hbFont_) hb_font_destroy(hbFont_);
  if (blob_) hb_blob_destroy(blob_);
}

bool Font::Load() {
  if (tried_) return loaded_;
  tried_ = true;
  std::string problem = Open();
  absent_ = !blob_;
  if (!problem.empty()) {
    // One warning per face, though each weight that thickens it holds a Font of its own; the
    // chain then gives its text to the next font that has it.
    static std::set<std::pair<std::string, int>> named;
    if (named.emplace(path_, faceIndex_).second)
      Log::Warning("text: font '" + family_ + "' (" + path_ + ", face " +
                   std::to_string(faceIndex_) + ") cannot be used: " + problem +
                   "; its text falls back to the next font of the chain");
    return false;
  }
  loaded_ = true;
  return true;
}

bool Font::LookAgain() {
  if (!tried_ || loaded_ || !absent_) return false;
  tried_ = absent_ = false;
  return true;
}

std::string Font::Open() {
  blob_ = hb_blob_create_from_file_or_fail(path_.c_str());
  if (!blob_) return "the file cannot be read";
  unsigned int length = 0;
  const char* data = hb_blob_get_data(blob_, &length);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  if (std::string problem = TableDirectoryProblem(bytes, length, faceIndex_); !problem.empty())
    return problem;
  // FreeType reads the same mapping HarfBuzz holds, so a face costs one mapping of the file.
  if (FT_New_Memory_Face(library_, bytes, static_cast<FT_Long>(length), faceIndex_, &face_) != 0) {
    face_ = nullptr;
    return "it is not a font FreeType can open";
  }
  hb_face_t* face = hb_face_create(blob_, static_cast<unsigned>(faceIndex_));
  hbFont_ = hb_font_create(face);
  hb_face_destroy(face);
  // The first character the font maps must reach a glyph both libraries can read: a damaged
  // character map or glyph table shows here, not as blank text later.
  FT_UInt probe = 0;
  const FT_ULong first = FT_Get_First_Char(face_, &probe);
  hb_codepoint_t shaped = 0;
  if (probe == 0) return "it maps no character to a glyph";
  if (!hb_font_get_nominal_glyph(hbFont_, static_cast<hb_codepoint_t>(first), &shaped) || shaped == 0)
    return "its character map cannot be read";
  if (FT_Load_Glyph(face_, probe, FT_LOAD_NO_SCALE) != 0)
    return "its glyph " + std::to_string(probe) + " cannot be read";
  unitsPerEm_ = static_cast<float>(hb_face_get_upem(hb_font_get_face(hbFont_)));
  if (unitsPerEm_ <= 0) unitsPerEm_ = 1000;
  hb_font_extents_t ext{};
  if (hb_font_get_h_extents(hbFont_, &ext)) {
    ascender_ = ext.ascender / unitsPerEm_;
    descender_ = -ext.descender / unitsPerEm_;
    lineGap_ = ext.line_gap / unitsPerEm_;
  }
  return "";
}

bool Font::Covers(uint32_t cp) {
  if (tried_ && !loaded_) return false;  // an unreadable file covers nothing
  if (coverage_) return CoverageHas(*coverage_, cp);
  if (!Load()) return false;
  // Glyph index 0 is the font's missing glyph.
  return FT_Get_Char_Index(face_, cp) != 0;
}

hb_font_t* Font::Shaper() { return Load() ? hbFont_ : nullptr; }

bool Font::Rasterize(uint32_t glyph, float pixelSize, float outlinePixels, GlyphBitmap& out) {
  out = {};
  if (!Load() || !(pixelSize > 0)) return false;
  // FreeType sizes are in 1/64 pixel, and at 72 dpi a point is a pixel: 16.5 becomes 1056.
  long size = std::lround(pixelSize * 64.0f);
  if (size != charSize_) {
    if (FT_Set_Char_Size(face_, 0, size, 72, 72) != 0) return false;
    charSize_ = size;
  }
  // Light hinting snaps only vertically, so the unhinted advances used by shaping still hold.
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return false;
  FT_GlyphSlot slot = face_->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  if (embolden_ > 0) FT_Outline_Embolden(&slot->outline, std::lround(embolden_ * pixelSize * 64.0f));
  if (!(outlinePixels > 0)) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    return CopyBitmap(slot->bitmap, slot->bitmap_left, slot->bitmap_top, out);
  }
  if (!stroker_ && FT_Stroker_New(library_, &stroker_) != 0) {
    stroker_ = nullptr;
    return false;
  }
  FT_Stroker_Set(stroker_, std::lround(outlinePixels * 64.0f), FT_STROKER_LINECAP_ROUND,
                 FT_STROKER_LINEJOIN_ROUND, 0);
  FT_Glyph g = nullptr;
  if (FT_Get_Glyph(slot, &g) != 0) return false;
  // The final 1 lets each call free the glyph it replaces, so g is the one glyph left to release,
  // on success or failure.
  bool ok = FT_Glyph_Stroke(&g, stroker_, 1) == 0 &&
            FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
  if (ok) {
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
    ok = CopyBitmap(bg->bitmap, bg->left, bg->top, out);
  }
  FT_Done_Glyph(g);
  return ok;
}

}  // namespace engine
