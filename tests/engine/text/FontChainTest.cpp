// The font chain: weights, Han forms by language, fallback beyond the chain, and what happens
// when fonts are missing. Also the coverage helper other code checks strings with.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/FontChain.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextCoverage.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/Utf8.h"
#include "tests/support/Isolation.h"

namespace engine {
namespace {

// The first font is preferred, and a character it lacks is looked up further along the chain.
// Latin, Cyrillic and Vietnamese letters therefore stay with Noto Sans, while the other scripts go
// to fonts of their own.
TEST(FontChain, ChainStartsWithNotoSansAndHasTheScriptFonts) {
  const auto& fonts = FontChain::Shared().Fonts(FontWeight::Regular);
  ASSERT_FALSE(fonts.empty());
  EXPECT_EQ(fonts[0]->Family(), "Noto Sans");
  const struct {
    char32_t cp;
    const char* family;
  } cases[] = {{U'A', "Noto Sans"}, {U'Ж', "Noto Sans"}, {U'ệ', "Noto Sans"}, {U'ب', "Noto Sans Arabic"},
               {U'क', "Noto Sans Devanagari"}, {U'ก', "Noto Sans Thai"}, {U'한', "Noto Sans CJK SC"},
               {U'א', "Noto Sans Hebrew"}};
  for (const auto& c : cases) {
    Font* f = FontChain::Shared().FontFor(c.cp, FontWeight::Regular);
    ASSERT_NE(f, nullptr) << c.family;
    EXPECT_EQ(f->Family(), c.family);
  }
}

// The test character exists in all four CJK fonts, so the variant alone decides which one is
// returned. The "jam" row guards against matching by prefix: it begins with "ja" but is a
// different language and gets the Simplified default, as the empty tag does.
TEST(FontChain, HanFormsFollowTheLanguage) {
  const struct {
    const char* tag;
    HanVariant variant;
    const char* family;
  } cases[] = {{"", HanVariant::Simplified, "Noto Sans CJK SC"},
               {"zh-Hans", HanVariant::Simplified, "Noto Sans CJK SC"},
               {"zh-Hant", HanVariant::Traditional, "Noto Sans CJK TC"},
               {"zh-TW", HanVariant::Traditional, "Noto Sans CJK TC"},
               {"ja", HanVariant::Japanese, "Noto Sans CJK JP"},
               {"ko-KR", HanVariant::Korean, "Noto Sans CJK KR"},
               {"jam", HanVariant::Simplified, "Noto Sans CJK SC"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FontChain::HanVariantFor(c.tag), c.variant) << c.tag;
    Font* f = FontChain::Shared().FontFor(U'直', FontWeight::Regular, c.variant);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Family(), c.family) << c.tag;
  }
}

TEST(FontChain, HeavierWeightsForTitles) {
  FontChain& chain = FontChain::Shared();
  Font* regular = chain.FontFor('A', FontWeight::Regular);
  Font* bold = chain.FontFor('A', FontWeight::Bold);
  Font* black = chain.FontFor('A', FontWeight::Black);
  ASSERT_TRUE(regular && bold && black);
  EXPECT_NE(regular, bold);
  EXPECT_NE(bold->Path().find("Bold"), std::string::npos);
  EXPECT_EQ(bold->Embolden(), 0);
  // No Black face is installed: the Bold face, thickened.
  EXPECT_GT(black->Embolden(), 0);
  // The thickened weight must not lose coverage: Arabic, Han, Devanagari and Thai text still needs
  // a real glyph for each character.
  EXPECT_TRUE(TextCoverage::RendersFully("مرحبا 你好 नमस्ते สวัสดี", FontWeight::Black));

  GlyphAtlas atlas;
  TextLayouter layouter(chain, &atlas);
  TextStyle style;
  style.size = 40;
  // Indexed by the numeric value of FontWeight, so the test relies on Regular, Bold and Black
  // being 0, 1 and 2. The ink width of a plain stem shows real thickness, which the advance width
  // might not.
  float ink[3];
  for (FontWeight w : {FontWeight::Regular, FontWeight::Bold, FontWeight::Black}) {
    style.weight = w;
    ink[static_cast<int>(w)] = layouter.Layout("l", style, {}).inkBounds.Width();
  }
  EXPECT_LT(ink[0], ink[1]);
  EXPECT_LT(ink[1], ink[2]);
}

TEST(FontChain, MissingFontsAreLoggedAndTextStillLaysOut) {
  LogCapture log;
  // One family is present and one is not. The absent one costs a warning, and the chain goes on
  // working with the other.
  FontChain latinOnly({{"Noto Sans", "No Such Family"}, false});
  // No atlas is given, since Measure needs glyph positions but no rasterised pixels.
  TextLayouter layouter(latinOnly, nullptr);
  TextLayout l = layouter.Measure("Hi مرحبا", {}, {});
  EXPECT_TRUE(log.Contains("No Such Family", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("U+0645", LogLevel::Warning));
  EXPECT_EQ(l.missing.size(), 5u);  // م ر ح ب ا
  // Two Latin letters, a space and five Arabic letters make eight glyphs. The five without a font
  // keep their places in the layout.
  EXPECT_EQ(l.glyphs.size(), 8u);   // drawn as .notdef boxes
  int notdef = 0;
  for (const auto& g : l.glyphs) notdef += g.missing;
  EXPECT_EQ(notdef, 5);
  // Each missing code point is reported once however often it is asked for.
  const int before = log.Count("U+0645");
  layouter.Measure("مممم", {}, {});
  EXPECT_EQ(log.Count("U+0645"), before);

  // With no font at all there is not even a .notdef box to draw, so the glyph list is empty, yet
  // both letters are still listed as missing.
  FontChain none({{"No Such Family"}, false});
  TextLayouter empty(none, nullptr);
  TextLayout nothing = empty.Measure("Hi", {}, {});
  EXPECT_TRUE(log.Contains("no fonts found", LogLevel::Error));
  EXPECT_TRUE(nothing.glyphs.empty());
  EXPECT_EQ(nothing.missing.size(), 2u);
}

// A font folder of its own, listed through a fontconfig file of its own: Noto Sans, then
// Noto Serif. The folder's font cache is made while the files are good, then the first font
// is damaged in place, as a cut-short copy or a disk's rot would leave it after the cache.
class DamagedFontFolder {
 public:
  DamagedFontFolder() : dir_(loomtest::DataFolderOfTest() / "fontconfig") {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "fonts");
    for (const char* family : {"Noto Sans", "Noto Serif"}) {
      std::string path = FaceFile(family);
      fs::copy_file(path, dir_ / "fonts" / fs::path(path).filename());
      if (sans_.empty()) sans_ = dir_ / "fonts" / fs::path(path).filename();
    }
    std::ofstream(dir_ / "fonts.conf") << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << (dir_ / "fonts").string()
                                       << "</dir><cachedir>" << (dir_ / "cache").string()
                                       << "</cachedir></fontconfig>\n";
    const char* old = getenv("FONTCONFIG_FILE");
    if (old) saved_ = old;
    hadOld_ = old != nullptr;
    setenv("FONTCONFIG_FILE", (dir_ / "fonts.conf").c_str(), 1);
    ListInstalledFaces();  // writes the folder's cache while the fonts are good
  }
  ~DamagedFontFolder() {
    if (hadOld_) setenv("FONTCONFIG_FILE", saved_.c_str(), 1);
    else unsetenv("FONTCONFIG_FILE");
  }
  const std::filesystem::path& Sans() const { return sans_; }

 private:
  // The installed file of a family's regular face, from the machine's own fonts.
  static std::string FaceFile(const char* family) {
    for (const auto& f : ListInstalledFaces())
      if (f.weight == 400 && !f.families.empty() && f.families[0] == family) return f.path;
    ADD_FAILURE() << family << " is not installed";
    return {};
  }
  std::filesystem::path dir_, sans_;
  std::string saved_;
  bool hadOld_ = false;
};

struct Damage {
  const char* name;
  void (*apply)(const std::filesystem::path& file);
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedFont : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFont, IsNamedOnceAndItsTextFallsBackToTheNextFont) {
  DamagedFontFolder folder;
  GetParam().apply(folder.Sans());
  LogCapture log;
  FontChain chain({{"Noto Sans", "Noto Serif"}, false});
  TextLayouter layouter(chain, nullptr);
  for (int i = 0; i < 3; ++i) {
    TextLayout l = layouter.Measure("Hello", {}, {});
    EXPECT_TRUE(l.missing.empty());
    ASSERT_EQ(l.glyphs.size(), 5u);
    for (const auto& g : l.glyphs) EXPECT_FALSE(g.missing);
    EXPECT_GT(l.bounds.Width(), 0);
  }
  Font* drawn = chain.FontFor('H', FontWeight::Regular);
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->Family(), "Noto Serif");
  EXPECT_EQ(chain.Primary(FontWeight::Regular), drawn);
  // Bold thickens the same damaged face: a font of its own, but not a second warning.
  EXPECT_EQ(chain.FontFor('H', FontWeight::Bold)->Family(), "Noto Serif");
  EXPECT_EQ(log.Count("font 'Noto Sans' (" + folder.Sans().string(), LogLevel::Warning), 1);
  EXPECT_FALSE(log.Contains("no installed font", LogLevel::Warning));
  EXPECT_FALSE(chain.LookAgain());  // a damaged file is no file still to come
}

// A listed font whose file is not there yet (the page's later package brings it): its text
// falls back meanwhile, and once the file is in, looking again gives the text its font.
TEST(FontChain, AFontWhoseFileComesLaterDrawsOnceLookedAgain) {
  namespace fs = std::filesystem;
  DamagedFontFolder folder;
  const fs::path aside = folder.Sans().string() + ".later";
  const auto listed = fs::last_write_time(folder.Sans().parent_path());
  fs::rename(folder.Sans(), aside);
  fs::last_write_time(folder.Sans().parent_path(), listed);  // the list stays as it was
  FontChain chain({{"Noto Sans", "Noto Serif"}, false});
  EXPECT_EQ(chain.FontFor('H', FontWeight::Regular)->Family(), "Noto Serif");
  fs::rename(aside, folder.Sans());
  EXPECT_EQ(chain.FontFor('H', FontWeight::Regular)->Family(), "Noto Serif");  // until asked to look
  EXPECT_TRUE(chain.LookAgain());
  EXPECT_EQ(chain.FontFor('H', FontWeight::Regular)->Family(), "Noto Sans");
  EXPECT_FALSE(chain.LookAgain());  // nothing waits any more
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFont,
    ::testing::Values(
        Damage{"CutShort",
               [](const std::filesystem::path& f) {
                 std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
               }},
        Damage{"RandomBytes",
               [](const std::filesystem::path& f) {
                 const auto size = std::filesystem::file_size(f);
                 std::mt19937 rng(7);
                 std::fstream out(f, std::ios::in | std::ios::out | std::ios::binary);
                 for (std::uintmax_t i = 0; i < size; ++i) out.put(static_cast<char>(rng()));
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextCoverage, ReportsWhatCannotBeDrawn) {
  EXPECT_TRUE(TextCoverage::RendersFully("Hello, 世界! ١٢٣"));
  // U+0378 is unassigned; no font has it.
  std::string text = "A";
  Utf8::Append(text, 0x378);
  text += "B";
  Utf8::Append(text, 0x378);
  EXPECT_FALSE(TextCoverage::RendersFully(text));
  // The unassigned code point occurs twice in the text but is listed once.
  EXPECT_EQ(TextCoverage::MissingCodePoints(text), std::vector<char32_t>{0x378});

  // Passing a chain replaces the shared one, so an Arabic letter that the shared chain can draw is
  // reported here.
  FontChain latinOnly({{"Noto Sans"}, false});
  EXPECT_EQ(TextCoverage::MissingCodePoints("aب", {}, latinOnly), std::vector<char32_t>{U'ب'});
}

// Decoding never fails; here each byte that cannot be used yields one U+FFFD, so three bad bytes
// give three. The valid pair C3 A9 gives 0xE9. The round trip at the end takes one code point of
// each encoded length, from one byte to four.
TEST(Utf8, MalformedBytesBecomeReplacementCharacters) {
  EXPECT_EQ(Utf8::Decode("a\xC3\xA9z"), (std::vector<uint32_t>{'a', 0xE9, 'z'}));
  EXPECT_EQ(Utf8::Decode("\xFF\xC0\xAF"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD}));  // overlong '/'
  EXPECT_EQ(Utf8::Decode("\xED\xA0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD}));  // surrogate
  EXPECT_EQ(Utf8::Decode("\xE2\x82"), (std::vector<uint32_t>{0xFFFD, 0xFFFD}));              // cut short
  std::vector<uint32_t> cps{'A', 0x627, 0x20AC, 0x1F600};
  EXPECT_EQ(Utf8::Decode(Utf8::Encode(cps)), cps);
}

}  // namespace
}  // namespace engine
