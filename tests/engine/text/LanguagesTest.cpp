// Every language the game ships draws with real glyphs only: a sample sentence per language,
// rich in the letters that set it apart, lays out with no .notdef and is drawn by the script's
// own font of the chain.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextCoverage.h"
#include "engine/text/TextLayouter.h"

namespace engine {
namespace {

// One language and what is expected of it. The language also becomes the test's name, so it must
// be unique and use only letters, digits and underscores.
struct Sample {
  const char* language;  // the game's identifier
  const char* tag;       // BCP 47, passed to the text style
  const char* family;    // the chain font expected to draw its letters
  const char* text;
};

// Where scripts share characters, the tag matters as much as the text: the two Chinese rows and
// the Japanese and Korean ones expect different CJK fonts, although many Han characters exist in
// all of them. A new row needs enough text to wrap at size 40 in a box 600 units wide, or the line
// check fails.
const Sample kSamples[] = {
    {"English", "en", "Noto Sans", "The quick brown fox jumps over the lazy dog. Level 12 – 100% done!"},
    {"Arabic", "ar", "Noto Sans Arabic", "انقر على البكرات لنسج الصورة، وأكمل المستوى ١٢! هل أنت مستعد؟"},
    {"Chinese_Traditional", "zh-Hant", "Noto Sans CJK TC", "點擊線圈，把圖案織出來。關卡完成！「繼續」還是「重來」？"},
    {"Czech", "cs", "Noto Sans", "Příliš žluťoučký kůň úpěl ďábelské ódy. Úroveň dokončena!"},
    {"French", "fr", "Noto Sans", "Voix ambiguë d’un cœur qui, au zéphyr, préfère les jattes de kiwis. « Ça y est ! »"},
    {"German", "de", "Noto Sans", "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich. „Weiter“"},
    {"Hungarian", "hu", "Noto Sans", "Árvíztűrő tükörfúrógép. Pályaszint teljesítve, ő és ű!"},
    {"Indonesian", "id", "Noto Sans", "Ketuk gulungan benang untuk menenun gambar. Level selesai, hebat!"},
    {"Italian", "it", "Noto Sans", "Perché è già più facile così? Qualità, città e virtù: livello completato!"},
    {"Japanese", "ja", "Noto Sans CJK JP", "コイルをタップして絵を織りましょう。レベルクリア！いろはにほへと、ちりぬるを。"},
    {"Korean", "ko", "Noto Sans CJK KR", "실을 탭하여 그림을 짜세요. 다람쥐 헌 쳇바퀴에 타고파! 레벨 완료"},
    {"Malay", "ms", "Noto Sans", "Ketik gegelung untuk menenun gambar. Tahap selesai, syabas!"},
    {"Polish", "pl", "Noto Sans", "Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig."},
    {"Portuguese", "pt", "Noto Sans", "À noite, vovô Kowalsky vê o ímã cair no pé do pinguim queixoso e vovó põe açúcar no chá."},
    {"Romanian", "ro", "Noto Sans", "Înșiră firele și țese imaginea până câștigi nivelul. Ăsta e ușor!"},
    {"Russian", "ru", "Noto Sans", "Съешь же ещё этих мягких французских булок, да выпей чаю. Уровень пройден!"},
    {"Spanish", "es", "Noto Sans", "El veloz murciélago hindú comía feliz cardillo y kiwi. ¿Año nuevo? ¡Sí, señor!"},
    {"Thai", "th", "Noto Sans Thai", "แตะม้วนด้ายเพื่อทอภาพ เป็นมนุษย์สุดประเสริฐเลิศคุณค่า ผ่านด่านสำเร็จแล้ว!"},
    {"Turkish", "tr", "Noto Sans", "Pijamalı hasta yağız şoföre çabucak güvendi. İstanbul’da seviye tamamlandı!"},
    {"Vietnamese", "vi", "Noto Sans", "Trăm năm trong cõi người ta, chữ tài chữ mệnh khéo là ghét nhau. Hoàn thành màn chơi!"},
    {"Chinese_Simplified", "zh-Hans", "Noto Sans CJK SC", "点击线圈，把图案织出来。关卡完成！“继续”还是“重来”？"},
    {"Hindi", "hi", "Noto Sans Devanagari", "धागे की गुच्छियों पर टैप करें और चित्र बुनें। क्षमा, श्रद्धा, त्रिकोण — स्तर पूरा हुआ!"},
};

// Runs the same checks once per row, so a failure names the language and the other rows still run.
class Languages : public ::testing::TestWithParam<Sample> {};

// Lays the sample out with a fresh atlas, then looks at the result from two sides: the layout's
// own list of missing code points, and each glyph with the font that supplied it.
TEST_P(Languages, SampleRendersWithEveryCodePointFromTheChain) {
  const Sample& s = GetParam();
  GlyphAtlas atlas;
  TextLayouter layouter(FontChain::Shared(), &atlas);
  TextStyle style;
  style.size = 40;
  // Without the tag, Han characters would take the default Simplified forms, and the Traditional
  // Chinese row would not get its TC font.
  style.language = s.tag;
  TextLayout layout = layouter.Layout(s.text, style, {0, 0, 600, 0});

  EXPECT_TRUE(layout.missing.empty()) << s.language << ": first missing U+" << std::hex
                                      << (layout.missing.empty() ? 0u : static_cast<unsigned>(layout.missing[0]));
  // Stops here on an empty layout, since the loop below would then check nothing.
  ASSERT_FALSE(layout.glyphs.empty());
  bool drawnByScriptFont = false;
  for (const TextGlyph& g : layout.glyphs) {
    // Must be an ASSERT, because the font is dereferenced further down in the loop.
    ASSERT_NE(g.font, nullptr);
    // Glyph 0 is the .notdef box in a font, so a non-zero index means the font really has a shape
    // for the character.
    EXPECT_NE(g.glyph, 0u) << s.language << ": .notdef for code point #" << g.cluster;
    EXPECT_FALSE(g.missing);
    // Glyphs with nothing to draw, such as spaces, need no place in the atlas, so the page is
    // checked for visible ones alone.
    if (g.visible) {
      EXPECT_GE(g.quad.page, 0);
    }
    // One glyph from the expected font is enough. Digits, spaces and punctuation are shared
    // between scripts and may come from an earlier font of the chain, so asking this of each glyph
    // would be too strict.
    drawnByScriptFont = drawnByScriptFont || g.font->Family() == s.family;
  }
  EXPECT_TRUE(drawnByScriptFont) << s.language << " is not drawn by " << s.family;
  EXPECT_GT(layout.lines.size(), 1u) << "a 600-unit box wraps each sample";
  // Asks the helper the same question without a language tag, so coverage must also hold with the
  // default Han forms.
  EXPECT_TRUE(TextCoverage::RendersFully(s.text));
}

// Names each test after its language, which lets one language be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(All22, Languages, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<Sample>& info) { return std::string(info.param.language); });

}  // namespace
}  // namespace engine
