#pragma once
// One font face of the chain: a file (and face index) opened lazily on first use, shaped with
// HarfBuzz in font units (size-independent) and rasterised with FreeType at any pixel size.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/FontFaces.h"
#include "engine/text/TextStyle.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StrokerRec_;
struct hb_blob_t;
struct hb_font_t;

namespace engine {

// An 8-bit coverage image, rows top to bottom. left/top place it from the glyph origin
// (top is up from the baseline).
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<uint8_t> pixels;
};

class Font {
 public:
  // coverage (may be null) answers Covers without opening the file. embolden (fraction of the em) thickens outlines
  // for a weight the family does not ship.
  Font(FT_LibraryRec_* library, std::string path, int faceIndex, std::string family,
       float embolden, std::shared_ptr<const FaceCoverage> coverage);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int Id() const { return id_; }  // unique in the process; glyph caches key on it
  const std::string& Family() const { return family_; }
  const std::string& Path() const { return path_; }
  int FaceIndex() const { return faceIndex_; }
  float Embolden() const { return embolden_; }

  bool Covers(uint32_t codePoint);
  // Opens the file on first use; false when it cannot be read or is damaged (cut short, a table
  // or glyph that cannot be read): one warning names the font, and it covers nothing after.
  bool Load();
  hb_font_t* Shaper();  // null when the font cannot load
  // A font whose file was not there when it was first wanted (the page's later package brings
  // it) is tried again on its next use; true when this one was such a font.
  bool LookAgain();

  // Vertical metrics in em units (valid once loaded; defaults otherwise).
  float Ascender() { Load(); return ascender_; }
  float Descender() { Load(); return descender_; }  // ≥ 0, below the baseline
  float LineGap() { Load(); return lineGap_; }
  float UnitsPerEm() { Load(); return unitsPerEm_; }

  // Renders a glyph at pixelSize (em in pixels); with outlinePixels > 0 the image is the
  // stroke of that radius around the outline instead. False for a glyph that cannot be drawn.
  bool Rasterize(uint32_t glyph, float pixelSize, float outlinePixels, GlyphBitmap& out);

 private:
  std::string Open();  // what is wrong, or "" when the face is ready
  int id_;
  FT_LibraryRec_* library_;
  std::string path_;
  int faceIndex_;
  std::string family_;
  float embolden_;
  std::shared_ptr<const FaceCoverage> coverage_;
  bool tried_ = false;
  bool loaded_ = false;
  bool absent_ = false;  // the last try found no file
  hb_blob_t* blob_ = nullptr;
  hb_font_t* hbFont_ = nullptr;
  FT_FaceRec_* face_ = nullptr;
  FT_StrokerRec_* stroker_ = nullptr;
  long charSize_ = 0;  // 26.6 size last set on face_
  float ascender_ = 0.8f, descender_ = 0.2f, lineGap_ = 0, unitsPerEm_ = 1000;
};

}  // namespace engine
