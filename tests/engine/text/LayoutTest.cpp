// Wrapping, alignment, line spacing and best fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/LineBreaker.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/TextShaper.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture object for each test, so a test may change style without
// affecting the next. The atlas is declared before the layouter that holds its address, so it is
// built first and destroyed last.
class Layout : public ::testing::Test {
 protected:
  Layout() { style.size = 32; }
  // Expected widths are measured with the same font and style rather than written as numbers, so
  // the tables hold whatever the glyph advances are. The empty box means no wrapping.
  float Width(const char* text) { return layouter.Measure(text, style, {}).bounds.Width(); }
  // firstChar and endChar count code points, not bytes, and form a half-open range. The text is
  // therefore decoded first, and each line's range is cut from the code points and encoded again
  // for a readable comparison.
  std::vector<std::string> Lines(const std::string& text, float width) {
    TextLayout l = layouter.Layout(text, style, {0, 0, width, 0});
    auto cps = Utf8::Decode(text);
    std::vector<std::string> out;
    for (const TextLine& line : l.lines)
      out.push_back(Utf8::Encode(std::vector<uint32_t>(cps.begin() + line.firstChar, cps.begin() + line.endChar)));
    return out;
  }
  GlyphAtlas atlas;
  TextLayouter layouter{FontChain::Shared(), &atlas};
  TextStyle style;
};

struct WrapCase {
  const char* name;
  const char* text;
  const char* fits;  // the box is as wide as this text (plus a hair); null: no wrapping
  std::vector<std::string> lines;
};

TEST_F(Layout, WrapsWhereLinesMayBreak) {
  const WrapCase cases[] = {
      {"words", "one two three", "one two", {"one two", "three"}},
      {"a word per line", "one two three", "three", {"one", "two", "three"}},
      {"no box, no wrap", "one two three", nullptr, {"one two three"}},
      {"spaces hang past the edge", "one   two", "one", {"one", "two"}},
      {"line feeds", "one\ntwo\r\nthree", nullptr, {"one", "two", "three"}},
      {"empty paragraphs stay", "a\n\nb", nullptr, {"a", "", "b"}},
      {"long word split at clusters", "mmmmmmmmmm", "mmmm", {"mmmm", "mmmm", "mm"}},
      {"after a hyphen", "well-known words", "well-know", {"well-", "known", "words"}},
      {"CJK between characters", "今日は良い天気ですね", "今日は良い", {"今日は良い", "天気ですね"}},
      {"no line starts with 。", "今日は良い。天気", "今日は良い", {"今日は良", "い。天気"}},
      {"no line ends with 「", "今日は「良い」天気", "今日は「", {"今日は", "「良い」", "天気"}},
      {"Korean by words", "다람쥐 헌 쳇바퀴에", "다람쥐 헌", {"다람쥐 헌", "쳇바퀴에"}},
      {"Arabic by words", "مرحبا بالعالم الجميل", "مرحبا بالعالم", {"مرحبا بالعالم", "الجميل"}},
  };
  for (const WrapCase& c : cases) {
    // The half unit keeps float rounding from pushing out the very text the box was sized for. A
    // width of 0 turns wrapping off. With the box as wide as "one two", the text "one two three"
    // gives "one two" and then "three".
    float width = c.fits ? Width(c.fits) + 0.5f : 0;
    EXPECT_EQ(Lines(c.text, width), c.lines) << c.name;
  }
}

TEST_F(Layout, NarrowBoxesNeverSplitClustersOrStartWithAMark) {
  // In scripts without spaces between words (and in long words anywhere) the line breaks
  // between clusters: never before a combining mark, a Thai following vowel or after a leading
  // vowel; all the text is kept.
  const char* texts[] = {"เป็นมนุษย์สุดประเสริฐเลิศคุณค่า", "धागे की गुच्छियों पर टैप करें",
                         "Trăm năm trong cõi người ta", "コイルをタップして絵を織りましょう"};
  for (const char* text : texts) {
    auto cps = Utf8::Decode(text);
    // Different widths move the break points to different clusters of the same text.
    for (float width : {60.0f, 100.0f, 150.0f}) {
      TextLayout l = layouter.Layout(text, style, {0, 0, width, 0});
      // With a single line there would be no break to check, and the tests on line starts below
      // would pass without testing a thing.
      ASSERT_GT(l.lines.size(), 1u) << text;
      std::vector<uint32_t> joined;
      for (const TextLine& line : l.lines) {
        // The first line starts at 0 and has no character before it; reading firstChar - 1 there
        // would run off the front of cps.
        if (line.firstChar > 0) {
          uint32_t first = cps[line.firstChar], before = cps[line.firstChar - 1];
          // Thai vowels and signs written after or on their consonant; a line that began with one
          // would cut it off from its base.
          EXPECT_FALSE(first >= 0x0E30 && first <= 0x0E3A) << text << " @" << line.firstChar;
          // Thai tone marks and the other signs drawn above a consonant.
          EXPECT_FALSE(first >= 0x0E47 && first <= 0x0E4E) << text << " @" << line.firstChar;
          EXPECT_FALSE(first == 0x0E32 || first == 0x0E33) << text << " @" << line.firstChar;
          // Thai leading vowels are stored before the consonant they belong to, so here it is the
          // character ahead of the break that must not be one.
          EXPECT_FALSE(before >= 0x0E40 && before <= 0x0E44) << text << " @" << line.firstChar;
          // Devanagari signs and dependent vowels, with the virama (U+094D) among them, so a
          // conjunct is not broken in front of its virama.
          EXPECT_FALSE((first >= 0x0900 && first <= 0x0903) || (first >= 0x093A && first <= 0x094F))
              << text << " @" << line.firstChar;
          // General combining accents, which matter for Vietnamese text when its accents are
          // stored apart from the letters.
          EXPECT_FALSE(first >= 0x0300 && first <= 0x036F) << text << " @" << line.firstChar;
        }
        EXPECT_LE(line.width, width + 0.01f) << text;
        for (int i = line.firstChar; i < line.endChar; ++i) joined.push_back(cps[i]);
      }
      // Spaces at a break belong to neither neighbouring line, as in the "one   two" case above,
      // so both sides are compared with their spaces removed. A character lost, doubled or moved
      // by a break still shows up.
      std::vector<uint32_t> expected;
      for (uint32_t c : cps)
        if (!LineBreaker::IsSpace(c)) expected.push_back(c);
      std::vector<uint32_t> joinedNoSpace;
      for (uint32_t c : joined)
        if (!LineBreaker::IsSpace(c)) joinedNoSpace.push_back(c);
      EXPECT_EQ(joinedNoSpace, expected) << text;
    }
  }
}

struct AlignCase {
  TextAlign align;
  TextVerticalAlign verticalAlign;
  float left;  // expected line x, from the line's width w
  float top;   // expected bounds.y1
};

TEST_F(Layout, AlignsInTheBox) {
  // The box spans x from 10 to 310 and y from 20 to 220. The y axis points up, so text at the top
  // has its upper edge at 220.
  const TextBox box{10, 20, 300, 200};
  const float w = Width("Loom");
  // The height comes from an unboxed measure, so the expected tops follow the font: the middle of
  // the box is 20 + 200 / 2 = 120, and centred text reaches h / 2 above it.
  const float h = layouter.Measure("Loom", style, {}).bounds.Height();
  const AlignCase cases[] = {
      {TextAlign::Left, TextVerticalAlign::Top, 10, 220},
      {TextAlign::Center, TextVerticalAlign::Top, 10 + (300 - w) / 2, 220},
      {TextAlign::Right, TextVerticalAlign::Top, 310 - w, 220},
      {TextAlign::Left, TextVerticalAlign::Middle, 10, 120 + h / 2},
      {TextAlign::Right, TextVerticalAlign::Bottom, 310 - w, 20 + h},
  };
  for (const AlignCase& c : cases) {
    style.align = c.align;
    style.verticalAlign = c.verticalAlign;
    TextLayout l = layouter.Layout("Loom", style, box);
    // An assertion rather than an expectation, because lines[0] is read next.
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_NEAR(l.lines[0].x, c.left, 0.01f) << static_cast<int>(c.align);
    EXPECT_NEAR(l.bounds.y1, c.top, 0.01f) << static_cast<int>(c.verticalAlign);
    EXPECT_NEAR(l.bounds.x0, c.left, 0.01f);
  }
  // Each line is aligned on its own; with no box width, centring is around x.
  style.align = TextAlign::Center;
  // The two lines differ in width, so they get different x values while sharing the centre 50.
  // Aligning the block as a whole would leave one of them off centre.
  TextLayout two = layouter.Layout("a\nlonger line", style, {50, 0, 0, 0});
  ASSERT_EQ(two.lines.size(), 2u);
  for (const TextLine& line : two.lines) EXPECT_NEAR(line.x + line.width / 2, 50, 0.01f);
}

TEST_F(Layout, LineSpacingScalesTheDistanceBetweenBaselines) {
  TextLayout single = layouter.Measure("a\nb", style, {});
  style.lineSpacing = 1.5f;
  TextLayout wide = layouter.Measure("a\nb", style, {});
  // Baselines fall as y goes down the page, so the first minus the second gives a positive
  // distance.
  float pitch1 = single.lines[0].baseline - single.lines[1].baseline;
  float pitch2 = wide.lines[0].baseline - wide.lines[1].baseline;
  // Even at normal spacing the lines stand further apart than the font size of 32.
  EXPECT_GT(pitch1, style.size);
  EXPECT_NEAR(pitch2, 1.5f * pitch1, 0.01f);
}

TEST_F(Layout, BestFitShrinksUntilTheTextFits) {
  style.size = 60;
  style.shrinkToFit = true;
  style.minSize = 10;
  const TextBox box{0, 0, 200, 90};
  TextLayout fit = layouter.Layout("Tap the coils to weave the picture", style, box);
  EXPECT_LT(fit.size, 60);
  EXPECT_GE(fit.size, 10);
  // The small allowance covers float rounding in the summed extents; the box itself is 200 by 90.
  EXPECT_LE(fit.bounds.Height(), 90.01f);
  EXPECT_LE(fit.bounds.Width(), 200.01f);
  // A text that fits keeps its size; one that cannot fit stops at the minimum.
  EXPECT_EQ(layouter.Layout("Tap", style, box).size, 60);
  std::string huge(400, 'W');
  EXPECT_EQ(layouter.Layout(huge, style, box).size, 10);
}

// Words kept whole: a word too long for the box shrinks the text instead of breaking in two;
// lines still break between words. Without a shrink the word runs past the box.
TEST_F(Layout, KeptWordsShrinkInsteadOfBreaking) {
  style.size = 40;
  style.minSize = 10;
  const float word = Width("Datenschutzerklärung");
  const TextBox box{0, 0, word * 0.8f, 200};
  style.shrinkToFit = true;
  EXPECT_GT(layouter.Layout("Datenschutzerklärung", style, box).lines.size(), 1u) << "split between clusters";
  style.keepWords = true;
  TextLayout whole = layouter.Layout("Datenschutzerklärung", style, box);
  ASSERT_EQ(whole.lines.size(), 1u);
  EXPECT_LT(whole.size, 40 * 0.8f);
  EXPECT_LE(whole.bounds.Width(), box.width + 0.01f);
  EXPECT_EQ(Lines("Privacy Datenschutzerklärung", word * 0.8f).size(), 2u);
  style.shrinkToFit = false;
  TextLayout over = layouter.Layout("Datenschutzerklärung", style, box);
  ASSERT_EQ(over.lines.size(), 1u);
  EXPECT_GT(over.lines[0].width, box.width);
}

// A glyph whose ink stands past its advance at a line's end (the hook of a bold J) moves the
// line into the box when there is room; a shrunk line keeps that room.
TEST_F(Layout, InkStaysInsideTheBox) {
  style.size = 50;
  style.weight = FontWeight::Black;
  const TextBox box{0, 0, 380, 110};
  TextLayout left = layouter.Layout("Jazyk", style, box);
  ASSERT_EQ(left.lines.size(), 1u);
  EXPECT_LT(left.glyphs[0].quad.x0 - left.lines[0].x, 0) << "the J overhangs its advance";
  EXPECT_GE(left.inkBounds.x0, box.x);
  style.align = TextAlign::Right;
  TextLayout right = layouter.Layout("Jazyk", style, box);
  EXPECT_LE(right.inkBounds.x1, box.x + box.width + 0.01f);
  style.align = TextAlign::Center;
  style.shrinkToFit = true;
  const TextBox tight{0, 0, Width("Jazyk J"), 110};
  TextLayout fitted = layouter.Layout("Jazyk J", style, tight);
  EXPECT_LT(fitted.size, 50);
  EXPECT_GE(fitted.inkBounds.x0, tight.x);
  EXPECT_LE(fitted.inkBounds.x1, tight.x + tight.width + 0.01f);
}

// Digits drawn from another zero: the layout is that of the text written with those digits.
TEST_F(Layout, DigitsFollowTheDigitZero) {
  TextLayout eastern = layouter.Layout("Level \u0662\u0664 · \u0661/\u0665", style, {});
  style.digitZero = U'\u0660';
  TextLayout drawn = layouter.Layout("Level 24 · \u0661/5", style, {});
  ASSERT_EQ(drawn.glyphs.size(), eastern.glyphs.size());
  for (size_t i = 0; i < drawn.glyphs.size(); ++i) EXPECT_EQ(drawn.glyphs[i].glyph, eastern.glyphs[i].glyph) << i;
  EXPECT_TRUE(drawn.missing.empty());
}

TEST_F(Layout, MeasureAgreesWithLayout) {
  const char* text = "Weave the picture, مرحبا, 线圈";
  TextLayout measured = layouter.Measure(text, style, {0, 0, 250, 0});
  TextLayout laid = layouter.Layout(text, style, {0, 0, 250, 0});
  // The sizes must agree before the loop below may index both glyph lists with one counter.
  ASSERT_EQ(measured.lines.size(), laid.lines.size());
  ASSERT_EQ(measured.glyphs.size(), laid.glyphs.size());
  EXPECT_FLOAT_EQ(measured.bounds.x1, laid.bounds.x1);
  EXPECT_FLOAT_EQ(measured.bounds.y0, laid.bounds.y0);
  EXPECT_EQ(atlas.PageCount(), 1);  // only Layout rasterised
  for (size_t i = 0; i < laid.glyphs.size(); ++i) EXPECT_EQ(measured.glyphs[i].visible, laid.glyphs[i].visible);
}

TEST_F(Layout, EmptyAndDegenerateInput) {
  TextLayout empty = layouter.Layout("", style, {});
  EXPECT_TRUE(empty.glyphs.empty());
  // Empty text still gives one line, so code that reads the first line has something to read.
  EXPECT_EQ(empty.lines.size(), 1u);
  style.size = 0;
  EXPECT_TRUE(layouter.Layout("zero size", style, {}).glyphs.empty());
  style.size = 32;
  // Malformed UTF-8 draws the replacement character and carries on.
  TextLayout bad = layouter.Layout("a\xff\xc3z", style, {});
  // Four characters: a, one replacement for the byte ff, one for c3, whose continuation byte is
  // absent, and z. The z must not be swallowed by the broken sequence before it.
  EXPECT_EQ(bad.charCount, 4);
  EXPECT_EQ(bad.glyphs.size(), 4u);
  // Controls and zero-width characters take no room and need no glyph of their own.
  TextLayout controls = layouter.Layout("a\tb\x01" "c\u200d\u200b", style, {});
  // The literal above is split after \x01 because a hex escape takes in the hex digits that follow
  // it, and c is one.
  EXPECT_TRUE(controls.missing.empty());
}

}  // namespace
}  // namespace engine
