#pragma once
// The font faces text can use: fontconfig's list of installed fonts on the desktop
// (FontFaces.cpp), the page's bundled list in the browser (FontFacesWeb.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Which code points a face has, known without opening its file; opaque to the text engine.
struct FaceCoverage;
bool CoverageHas(const FaceCoverage& coverage, uint32_t codePoint);

struct InstalledFace {
  std::string path;
  int index = 0;
  std::vector<std::string> families;
  int weight = 400;  // OpenType scale
  int width = 100;
  std::shared_ptr<const FaceCoverage> coverage;  // null: the font file answers
};

// Upright scalable faces only. Empty (with an error logged) when none can be listed.
std::vector<InstalledFace> ListInstalledFaces();

}  // namespace engine
