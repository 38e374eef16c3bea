#include "engine/text/FontChain.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Folds case byte by byte, which is enough for the ASCII names and language tags compared here.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

int TargetWeight(FontWeight w) {
  switch (w) {
    case FontWeight::Regular: return 400;
    case FontWeight::Bold: return 700;
    case FontWeight::Black: return 900;
  }
  return 400;
}

// FontFor indexes chain.cjk with a HanVariant, so this suffix order must match the values of that
// enum. Returns -1 for a family outside the four.
int CjkVariantOf(std::string_view family) {
  static const char* const kSuffix[4] = {" CJK SC", " CJK TC", " CJK JP", " CJK KR"};
  for (int v = 0; v < 4; ++v) {
    std::string_view s = kSuffix[v];
    if (family.size() >= s.size() && SameName(family.substr(family.size() - s.size()), s)) return v;
  }
  return -1;
}

std::string Hex(uint32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

}  // namespace

FontChain& FontChain::Shared() {
  static FontChain chain;
  return chain;
}

const std::vector<std::string>& FontChain::DefaultFamilies() {
  // Latin, Greek, Cyrillic and Vietnamese come from Noto Sans; each script font after it only
  // adds its script (their Latin never wins, Noto Sans is asked first).
  static const std::vector<std::string> families = {
      "Noto Sans",           "Noto Sans Arabic",    "Noto Sans Devanagari", "Noto Sans Thai",
      "Noto Sans CJK SC",    "Noto Sans CJK TC",    "Noto Sans CJK JP",     "Noto Sans CJK KR",
      "Noto Sans Hebrew",    "Noto Sans Bengali",   "Noto Sans Tamil",      "Noto Sans Telugu",
      "Noto Sans Gujarati",  "Noto Sans Gurmukhi",  "Noto Sans Kannada",    "Noto Sans Malayalam",
      "Noto Sans Sinhala",   "Noto Sans Khmer",     "Noto Sans Lao",        "Noto Sans Myanmar",
      "Noto Sans Georgian",  "Noto Sans Armenian",  "Noto Sans Ethiopic",   "Noto Sans Symbols",
      "Noto Sans Symbols2",  "Noto Sans Math",
  };
  return families;
}

// Matches whole subtags only, so "ja" and "ja-JP" are Japanese but "jav" is not. An empty or
// unknown tag ends as Simplified.
HanVariant FontChain::HanVariantFor(std::string_view lang) {
  auto starts = [&](std::string_view p) {
    return lang.size() >= p.size() && SameName(lang.substr(0, p.size()), p) &&
           (lang.size() == p.size() || lang[p.size()] == '-' || lang[p.size()] == '_');
  };
  if (starts("ja")) return HanVariant::Japanese;
  if (starts("ko")) return HanVariant::Korean;
  if (starts("zh")) {
    for (std::string_view t : {"hant", "tw", "hk", "mo"}) {
      // Index 3 is the first place after "zh" and its separator. In "zh-Hant-TW" the text at 3 is
      // "Hant" with '-' on both sides, so the result is Traditional; plain "zh" is too short to
      // enter the loop.
      for (size_t i = 3; i + t.size() <= lang.size(); ++i)
        if ((lang[i - 1] == '-' || lang[i - 1] == '_') && SameName(lang.substr(i, t.size()), t) &&
            (i + t.size() == lang.size() || lang[i + t.size()] == '-' || lang[i + t.size()] == '_'))
          return HanVariant::Traditional;
    }
  }
  return HanVariant::Simplified;
}

FontChain::FontChain(FontChainConfig config) : config_(std::move(config)) {
  if (config_.families.empty()) config_.families = DefaultFamilies();
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    Log::Error("text: FreeType failed to start; no text will be drawn");
  }
}

FontChain::~FontChain() {
  owned_.clear();  // faces before the library
  if (library_) FT_Done_FreeType(library_);
}

void FontChain::ListFaces() {
  if (listed_) return;
  // The list is read once, so fonts installed later are not seen, and Face pointers into faces_
  // stay valid after the sort.
  listed_ = true;
  for (auto& installed : ListInstalledFaces()) {
    Face face;
    static_cast<InstalledFace&>(face) = std::move(installed);
    face.noto = !face.families.empty() && face.families[0].rfind("Noto", 0) == 0;
    faces_.push_back(std::move(face));
  }
  // A stable order makes the system fallback pick the same font on every run: Noto first.
  std::sort(faces_.begin(), faces_.end(), [](const Face& a, const Face& b) {
    if (a.noto != b.noto) return a.noto;
    if (a.path != b.path) return a.path < b.path;
    return a.index < b.index;
  });
}

const FontChain::Face* FontChain::BestFace(std::string_view family, int weight) const {
  const Face* best = nullptr;
  auto score = [&](const Face& f) {
    // Normal width first, then the nearest weight; at a tie the heavier face for heavy targets.
    int s = std::abs(f.width - 100) * 1000 + std::abs(f.weight - weight) * 2;
    // Distances are doubled, so this 1 decides ties only: for target 700, weight 600 scores 201
    // and 800 scores 200. For target 400, weight 300 scores 200 and beats 500 at 201. One unit of
    // width costs as much as 500 of weight.
    if (weight >= 600 ? f.weight < weight : f.weight > weight) s += 1;
    return s;
  };
  for (const Face& f : faces_) {
    bool named = false;
    for (const auto& n : f.families) named = named || SameName(n, family);
    // The strict comparison keeps the earlier face on equal scores, so the sort order settles it.
    if (named && (!best || score(f) < score(*best))) best = &f;
  }
  return best;
}

// Keeps one Font per file, face index and thickening, shared by all weights and by the system
// fallback. The Fonts are held by unique_ptr, so the raw pointers in chains and caches survive
// growth of owned_.
Font* FontChain::Acquire(const Face& face, float embolden) {
  for (auto& f : owned_)
    if (f->Path() == face.path && f->FaceIndex() == face.index && f->Embolden() == embolden) return f.get();
  owned_.push_back(std::make_unique<Font>(library_, face.path, face.index,
                                          face.families.empty() ? face.path : face.families[0], embolden,
                                          face.coverage));
  return owned_.back().get();
}

FontChain::Chain& FontChain::Built(FontWeight weight) {
  Chain& chain = chains_[static_cast<int>(weight)];
  if (chain.built) return chain;
  // Set first, so a chain that ends up empty is not rebuilt, and its messages not repeated, on
  // every lookup.
  chain.built = true;
  if (!library_) return chain;
  ListFaces();
  const int target = TargetWeight(weight);
  std::string absent;
  for (const auto& family : config_.families) {
    const Face* face = BestFace(family, target);
    if (!face) {
      absent += (absent.empty() ? "" : ", ") + family;
      continue;
    }
    // A missing heavier face is made up by thickening: Regular → Bold ≈ 1/24 em.
    float embolden = face->weight < target - 50 ? (target - face->weight) / 300.0f / 24.0f : 0.0f;
    // A Regular 400 face standing in for Black 900 gets 500 / 300 / 24, about 0.069 em. A face at
    // most 50 below the target is left as it is.
    Font* font = Acquire(*face, embolden);
    // Two family names can lead to the same face; it is listed once, at its first place.
    if (std::find(chain.fonts.begin(), chain.fonts.end(), font) != chain.fonts.end()) continue;
    chain.fonts.push_back(font);
    int v = CjkVariantOf(family);
    if (v >= 0) {
      chain.isCjk.push_back(font);
      if (!chain.cjk[v]) chain.cjk[v] = font;
    }
  }
  // Name matching ignores weight, so the absent families are the same for each weight and one
  // report is enough.
  if (weight == FontWeight::Regular && !absent.empty())
    Log::Warning("text: font families not installed: " + absent + " (their scripts fall back)");
  if (chain.fonts.empty() && config_.systemFallback && !faces_.empty()) {
    // Not one family of the chain: the first installed face keeps text on screen.
    chain.fonts.push_back(Acquire(faces_.front(), 0));
    Log::Warning("text: no font of the chain is installed; using '" + chain.fonts[0]->Family() + "'");
  }
  if (chain.fonts.empty()) Log::Error("text: no fonts found; text cannot be drawn");
  return chain;
}

const std::vector<Font*>& FontChain::Fonts(FontWeight weight) { return Built(weight).fonts; }

Font* FontChain::Primary(FontWeight weight) {
  const auto& fonts = Fonts(weight);
  // A damaged first font hands its place to the next one that opens.
  for (Font* f : fonts)
    if (f->Load()) return f;
  return fonts.empty() ? nullptr : fonts.front();
}

Font* FontChain::SystemFallback(uint32_t cp, FontWeight weight) {
  const int target = TargetWeight(weight);
  const Face* best = nullptr;
  for (const Face& f : faces_) {
    if (f.width != 100) continue;
    // Without a listed coverage the file answers (the font opens once, then stays cached).
    if (f.coverage ? !CoverageHas(*f.coverage, cp) : !Acquire(f, 0)->Covers(cp)) continue;
    if (failed_.count(&f)) continue;
    if (!best || std::abs(f.weight - target) < std::abs(best->weight - target)) best = &f;
  }
  if (!best) return nullptr;
  Font* font = Acquire(*best, 0);
  if (font->Load()) return font;
  failed_.insert(best);  // damaged: the next best face has its turn
  return SystemFallback(cp, weight);
}

Font* FontChain::FontFor(uint32_t cp, FontWeight weight, HanVariant han) {
  Chain& chain = Built(weight);
  const uint64_t key = (static_cast<uint64_t>(han) << 32) | cp;
  if (auto it = chain.cache.find(key); it != chain.cache.end()) return it->second;
  Font* found = nullptr;
  for (Font* f : chain.fonts) {
    if (!f->Covers(cp)) continue;
    // The first CJK font to cover a Han character stands for all four: use the wanted one.
    if (std::find(chain.isCjk.begin(), chain.isCjk.end(), f) != chain.isCjk.end()) {
      Font* wanted = chain.cjk[static_cast<int>(han)];
      if (wanted && wanted->Covers(cp) && wanted->Load()) {
        found = wanted;
        break;
      }
    }
    // A font whose file is damaged covers nothing: the next one of the chain draws the text.
    if (!f->Load()) continue;
    found = f;
    break;
  }
  if (!found && config_.systemFallback) found = SystemFallback(cp, weight);
  if (!found && warned_.insert(cp).second) Log::Warning("text: no installed font has " + Hex(cp));
  chain.cache.emplace(key, found);
  return found;
}

bool FontChain::LookAgain() {
  bool waited = false;
  for (auto& f : owned_) waited = f->LookAgain() || waited;
  if (!waited) return false;
  for (Chain& chain : chains_) chain.cache.clear();
  warned_.clear();
  failed_.clear();
  return true;
}

}  // namespace engine
