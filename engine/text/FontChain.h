#pragma once
// The ordered list of fonts text is drawn with, found among the installed faces (FontFaces.h):
// Noto Sans first, then the script fonts. Each code point takes the first font of the chain
// that covers it, then any installed font that does (system fallback), else the primary font's
// .notdef. One chain per weight; Bold and Black take the family's heaviest face, thickened where the family stops short.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontFaces.h"
#include "engine/text/TextStyle.h"

struct FT_LibraryRec_;

namespace engine {

// Han characters are shared by four CJK fonts with different glyph forms; the text's language
// decides which one draws them.
enum class HanVariant { Simplified = 0, Traditional = 1, Japanese = 2, Korean = 3 };

struct FontChainConfig {
  std::vector<std::string> families;  // chain order; empty: DefaultFamilies()
  bool systemFallback = true;         // look beyond the chain for code points it lacks
};

class FontChain {
 public:
  // The process-wide chain (main thread only, like the rest of the text engine).
  static FontChain& Shared();
  static const std::vector<std::string>& DefaultFamilies();
  static HanVariant HanVariantFor(std::string_view language);

  explicit FontChain(FontChainConfig config = {});
  ~FontChain();
  FontChain(const FontChain&) = delete;
  FontChain& operator=(const FontChain&) = delete;

  // The chain's fonts of a weight, in order (families not installed are left out, logged once).
  const std::vector<Font*>& Fonts(FontWeight weight);
  // The first font of the chain that opens: its metrics set the line height. Null only with no
  // font at all.
  Font* Primary(FontWeight weight);
  // The font that draws codePoint; null when nothing installed covers it (logged once). A font
  // whose file turns out damaged (cut short, unreadable) is named once in the log and skipped:
  // the next font of the chain that covers the code point draws it.
  Font* FontFor(uint32_t codePoint, FontWeight weight, HanVariant han = HanVariant::Simplified);
  // Fonts whose files had not come yet when text wanted them are tried again, and every code
  // point is looked up afresh. True when any such font was wanted: text laid out before then
  // may have drawn its characters with another font, or none, and wants laying out again.
  bool LookAgain();

 private:
  struct Face : InstalledFace {
    bool noto = false;
  };
  struct Chain {
    bool built = false;
    std::vector<Font*> fonts;
    std::array<Font*, 4> cjk{};  // by HanVariant
    std::vector<Font*> isCjk;    // the CJK members, to spot them quickly
    std::unordered_map<uint64_t, Font*> cache;  // (han, code point) → font or null
  };

  void ListFaces();
  Chain& Built(FontWeight weight);
  const Face* BestFace(std::string_view family, int weight) const;
  Font* Acquire(const Face& face, float embolden);
  Font* SystemFallback(uint32_t cp, FontWeight weight);

  FontChainConfig config_;
  FT_LibraryRec_* library_ = nullptr;
  bool listed_ = false;
  std::vector<Face> faces_;
  std::vector<std::unique_ptr<Font>> owned_;
  std::array<Chain, 3> chains_;
  std::unordered_set<uint32_t> warned_;
  std::unordered_set<const Face*> failed_;  // faces whose file would not open
};

}  // namespace engine
