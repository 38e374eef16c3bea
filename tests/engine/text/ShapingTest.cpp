// Complex scripts: Devanagari conjuncts form, Arabic joins and runs right to left (with
// left-to-right numbers and words inside it), Thai marks stack on their base.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayouter.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

class Shaping : public ::testing::Test {
 protected:
  TextLayout Lay(const char* text) {
    TextStyle style;
    style.size = 40;
    return layouter.Layout(text, style, {});
  }
  // The leftmost x of each source cluster.
  static std::map<int, float> ClusterX(const TextLayout& l) {
    std::map<int, float> x;
    for (const TextGlyph& g : l.glyphs) {
      auto it = x.find(g.cluster);
      if (it == x.end() || g.x < it->second) x[g.cluster] = g.x;
    }
    return x;
  }
  GlyphAtlas atlas;
  TextLayouter layouter{FontChain::Shared(), &atlas};
};

TEST_F(Shaping, DevanagariConjunctsShapeToFewerGlyphsThanCodePoints) {
  for (const char* conjunct : {"क्ष", "श्र", "द्ध", "त्र", "क्षमा"}) {
    TextLayout l = Lay(conjunct);
    EXPECT_TRUE(l.missing.empty()) << conjunct;
    EXPECT_LT(l.glyphs.size(), static_cast<size_t>(l.charCount)) << conjunct;
  }
  // The i-matra is written after its consonant but drawn before it: same cluster, first glyph.
  TextLayout hi = Lay("कि");
  ASSERT_EQ(hi.glyphs.size(), 2u);
  EXPECT_EQ(hi.glyphs[0].cluster, 0);
  EXPECT_EQ(hi.glyphs[1].cluster, 0);
}

TEST_F(Shaping, ArabicLineRunsRightToLeft) {
  TextLayout l = Lay("مرحبا بالعالم");
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_TRUE(l.lines[0].rightToLeft);
  auto x = ClusterX(l);
  ASSERT_GE(x.size(), 10u);
  // Logical order ↔ decreasing x.
  for (auto it = std::next(x.begin()); it != x.end(); ++it) EXPECT_LT(it->second, std::prev(it)->second);
}

TEST_F(Shaping, ArabicLettersJoin) {
  // Beh alone, and initial, medial and final in a word: four different glyphs.
  TextLayout alone = Lay("ب");
  TextLayout word = Lay("ببب");
  ASSERT_EQ(alone.glyphs.size(), 1u);
  ASSERT_EQ(word.glyphs.size(), 3u);
  std::map<int, uint32_t> byCluster;
  for (const auto& g : word.glyphs) byCluster[g.cluster] = g.glyph;
  EXPECT_NE(byCluster[0], byCluster[1]);
  EXPECT_NE(byCluster[1], byCluster[2]);
  EXPECT_NE(byCluster[0], byCluster[2]);
  for (auto& [c, glyph] : byCluster) EXPECT_NE(glyph, alone.glyphs[0].glyph) << "cluster " << c;
}

TEST_F(Shaping, LeftToRightRunsInsideArabicKeepTheirOrder) {
  // "Level 12 of Loom" in an Arabic sentence: the number and the Latin word read left to
  // right while the sentence starts at the right.
  const char* text = "المستوى 12 من Loom";
  TextLayout l = Lay(text);
  auto cps = Utf8::Decode(text);
  auto x = ClusterX(l);
  auto at = [&](char32_t c) {
    for (size_t i = 0; i < cps.size(); ++i)
      if (cps[i] == static_cast<uint32_t>(c)) return x.at(static_cast<int>(i));
    ADD_FAILURE() << "no such character";
    return 0.0f;
  };
  EXPECT_LT(at('1'), at('2'));
  EXPECT_LT(at('L'), at('m'));
  // The first Arabic letter stands rightmost, the Latin word leftmost.
  float maxX = 0, minX = 1e9f;
  for (auto& [c, px] : x) maxX = std::max(maxX, px), minX = std::min(minX, px);
  EXPECT_EQ(x.at(0), maxX);
  EXPECT_EQ(at('L'), minX);
}

TEST_F(Shaping, ThaiMarksStackOnTheirBase) {
  // Tho thahan + sara ii + mai ek: one cluster, the marks drawn over the consonant.
  TextLayout l = Lay("ที่");
  ASSERT_EQ(l.glyphs.size(), 3u);
  const TextGlyph& base = l.glyphs[0];
  for (size_t i = 1; i < 3; ++i) {
    const TextGlyph& mark = l.glyphs[i];
    EXPECT_EQ(mark.cluster, 0);
    EXPECT_FLOAT_EQ(mark.advance, 0);
    EXPECT_LT(mark.quad.x0, base.quad.x1);  // over the base, not after it
    EXPECT_GT(mark.quad.y1, base.quad.y1);  // and above its top
  }
}

}  // namespace
}  // namespace engine
