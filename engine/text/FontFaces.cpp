/*
 * Asks fontconfig for the installed fonts and turns each usable one into an InstalledFace. One
 * query fetches the needed properties, a loop drops faces that cannot be used, and each face kept
 * gets a coverage object. These objects share ownership of a single configuration, which is
 * destroyed when the last of them goes. CoverageHas then answers from the charset alone.
 */
#include "engine/text/FontFaces.h"

#include <fontconfig/fontconfig.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Charsets from fontconfig's cache live in the configuration's mapped files: it stays open
// while any of them is used.
struct Config {
  FcConfig* fc = FcInitLoadConfigAndFonts();
  ~Config() {
    if (fc) FcConfigDestroy(fc);
  }
};

}  // namespace

struct FaceCoverage {
  FaceCoverage(std::shared_ptr<Config> c, FcCharSet* s) : config(std::move(c)), set(FcCharSetCopy(s)) {}
  // This body runs before the members are destroyed, so the charset is released while config still
  // holds the configuration open.
  ~FaceCoverage() { FcCharSetDestroy(set); }
  FaceCoverage(const FaceCoverage&) = delete;
  FaceCoverage& operator=(const FaceCoverage&) = delete;
  std::shared_ptr<Config> config;
  FcCharSet* set;
};

bool CoverageHas(const FaceCoverage& coverage, uint32_t cp) { return FcCharSetHasChar(coverage.set, cp); }

std::vector<InstalledFace> ListInstalledFaces() {
  std::vector<InstalledFace> faces;
  auto config = std::make_shared<Config>();
  FcConfig* fc = config->fc;
  if (!fc) {
    Log::Error("text: fontconfig found no configuration; no fonts available");
    return faces;
  }
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                          FC_CHARSET, FC_OUTLINE, nullptr);
  FcFontSet* set = FcFontList(fc, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* p = set->fonts[i];
    FcChar8* file = nullptr;
    // These defaults stand when a pattern lacks the property, because the results of the matching
    // Get calls are ignored.
    FcBool outline = FcTrue;
    int slant = FC_SLANT_ROMAN, index = 0, weight = FC_WEIGHT_REGULAR, width = FC_WIDTH_NORMAL;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetBool(p, FC_OUTLINE, 0, &outline);
    FcPatternGetInteger(p, FC_SLANT, 0, &slant);
    FcPatternGetInteger(p, FC_INDEX, 0, &index);
    FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(p, FC_WIDTH, 0, &width);
    // Upright scalable faces only; named instances of variable fonts (index ≥ 65536) are skipped.
    if (!outline || slant != FC_SLANT_ROMAN || index < 0 || index >= 0x10000) continue;
    if (FcPatternGetCharSet(p, FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    InstalledFace face;
    // The string belongs to the pattern, so it is copied before FcFontSetDestroy frees it; the
    // family names are copied likewise.
    face.path = reinterpret_cast<const char*>(file);
    face.index = index;
    // Fontconfig has its own weight scale: its regular, 80, becomes 400 and its bold, 200, becomes
    // 700.
    face.weight = FcWeightToOpenType(weight);
    face.width = width;
    FcChar8* fam = nullptr;
    for (int k = 0; FcPatternGetString(p, FC_FAMILY, k, &fam) == FcResultMatch; ++k)
      face.families.emplace_back(reinterpret_cast<const char*>(fam));
    face.coverage = std::make_shared<const FaceCoverage>(config, charset);
    faces.push_back(std::move(face));
  }
  if (set) FcFontSetDestroy(set);
  return faces;
}

}  // namespace engine
