// The page's fonts: the faces listed in /fonts/fonts.json, which the build bundles with the
// game (the page has no fontconfig and no installed fonts). Each face's file answers which
// code points it has.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/text/FontFaces.h"

namespace engine {

struct FaceCoverage {};

bool CoverageHas(const FaceCoverage&, uint32_t) { return false; }

std::vector<InstalledFace> ListInstalledFaces() {
  static const char* const kList = "/fonts/fonts.json";
  std::vector<InstalledFace> faces;
  std::ifstream in(kList, std::ios::binary);
  if (!in) {
    Log::Error(std::string("text: no font list at ") + kList + "; no fonts available");
    return faces;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto list = nlohmann::json::parse(text.str(), nullptr, false);
  if (list.is_discarded() || !list.contains("faces") || !list["faces"].is_array()) {
    Log::Error(std::string("text: ") + kList + " is not a font list ({\"faces\": [...]})");
    return faces;
  }
  int n = 0;
  for (const auto& f : list["faces"]) {
    ++n;
    if (!f.is_object() || !f.value("file", nlohmann::json()).is_string() ||
        !f.value("families", nlohmann::json()).is_array()) {
      Log::Warning(std::string("text: ") + kList + ": face " + std::to_string(n) +
                   " needs \"file\" and \"families\"; skipped");
      continue;
    }
    InstalledFace face;
    face.path = "/fonts/" + f["file"].get<std::string>();
    face.index = f.value("index", 0);
    for (const auto& fam : f["families"])
      if (fam.is_string()) face.families.push_back(fam.get<std::string>());
    face.weight = f.value("weight", 400);
    face.width = f.value("width", 100);
    faces.push_back(std::move(face));
  }
  return faces;
}

}  // namespace engine
