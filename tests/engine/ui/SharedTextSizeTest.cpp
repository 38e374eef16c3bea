// Texts side by side in one size, a ceiling under each, and every UI text's digits.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/SharedTextSize.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine {
namespace {

// The fixture adds one label builder; the canvas and the fresh world come from UiFixture.
class SharedTextSizeTest : public UiFixture {
 protected:
  // A label of size 38 in a 280 by 100 box that may shrink down to 20. Words are kept whole, so a
  // single long word has to shrink to fit. `text` is the node's name too.
  Text* Name(const char* text, float x) {
    Text* t = ui::Label(canvasNode, text, text, 38, Color::White(), {x, 0}, {280, 100});
    t->SetKeepWords(true);
    t->SetShrinkToFit(true, 20);
    return t;
  }
};

TEST_F(SharedTextSizeTest, SiblingsTakeTheSizeTheLongestFitsAt) {
  Text* shop = Name("Shop", -300);
  Text* daily = Name("Daily Reward", 0);
  Text* longest = Name("Herausforderungen", 300);
  // Read before the group exists, so it is the size this text fits at by itself, the ceiling
  // expected for the group.
  const float alone = longest->layout().size;
  ASSERT_LT(alone, 38) << "the long word shrinks on its own";
  EXPECT_EQ(shop->layout().size, 38);
  auto* group = canvasNode->Add<SharedTextSize>();
  for (Text* t : {shop, daily, longest}) group->Add(t);
  group->Refresh();
  EXPECT_FLOAT_EQ(group->size(), alone);
  for (Text* t : {shop, daily, longest}) {
    EXPECT_FLOAT_EQ(t->layout().size, alone) << t->text();
    EXPECT_EQ(t->fontSize(), 38) << "the size given stays";
  }
  // A new string (a change of language) is followed from the group's update.
  longest->SetText("Missions");
  // Refresh is not called here: the step has to notice the new string. The size returns to 38, so
  // a group can grow again after shrinking.
  Loop::Step();
  for (Text* t : {shop, daily, longest}) EXPECT_FLOAT_EQ(t->layout().size, 38) << t->text();
}

TEST_F(SharedTextSizeTest, EveryTextDrawsTheDigitsOfTheDigitZero) {
  Text* count = ui::Label(canvasNode, "Count", "5 / 12", 40, Color::White(), {0, 0}, {300, 80});
  Text* eastern = ui::Label(canvasNode, "Eastern", "\u0665 / \u0661\u0662", 40, Color::White(), {0, 200}, {300, 80});
  auto glyphs = [](Text* t) {
    std::string ids;
    // The space keeps ids apart: 1 then 2 gives "1 2 ", not "12 ".
    for (const TextGlyph& g : t->layout().glyphs) ids += std::to_string(g.glyph) + " ";
    return ids;
  };
  const std::string western = glyphs(count);
  EXPECT_NE(western, glyphs(eastern));
  Text::SetDigitZero(U'\u0660');
  EXPECT_EQ(glyphs(count), glyphs(eastern)) << "laid out again with the new digits";
  EXPECT_EQ(count->text(), "5 / 12") << "the text keeps its ASCII digits";
  Text::SetDigitZero(U'0');
  EXPECT_EQ(glyphs(count), western);
}

}  // namespace
}  // namespace engine
