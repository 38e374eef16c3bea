// A hint that names colours shows their symbols beside it while the setting is on.
#include <gtest/gtest.h>

#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/GlobalValues.h"
#include "game/settings/SettingToggles.h"
#include "game/ui/gameplay/HintSymbols.h"
#include "tests/support/GameFixture.h"

using namespace loom;
using engine::Node;

namespace {

// Each test builds its own panel and label, so the hint is checked without a level running.
class HintSymbolsTest : public loomtest::GameFixture {};

TEST_F(HintSymbolsTest, ColoursAreFoundAsWholeWordsInTheKeyOnceEach) {
  // "red" stands twice in the sentence yet 6 comes back once, and "Sky" is found despite its
  // capital.
  EXPECT_EQ(HintSymbols::ColoursNamed("Tap the red coil, then the Sky one; red again."), (std::vector<int>{6, 14}));
  EXPECT_TRUE(HintSymbols::ColoursNamed("Tap an open coil to send it to the deck.").empty());
  EXPECT_TRUE(HintSymbols::ColoursNamed("").empty());
}

TEST_F(HintSymbolsTest, BadgesShowWhileTheSettingIsOnAndTheTextMakesRoom) {
  Node* root = Node::CreateWith<engine::BoxTransform>("Root");
  root->Get<engine::BoxTransform>()->SetSize({1080, 1920});
  Node* panel = engine::ui::Rect("HintPanel", root, {0.5f, 0}, {0, 0}, {940, 200});
  engine::Text* text = engine::ui::Label(panel, "tutorialTxt", "", 50, engine::Color::White(), {0, 0}, {880, 170});
  auto* hint = panel->Add<HintSymbols>();
  hint->text = text;
  hint->Mark("Send the red coils and the blue ones.");
  engine::Loop::Step();
  // The setting starts off: marking a text that names two colours makes no badge, and the label
  // keeps its full width.
  EXPECT_EQ(hint->badgeCount(), 0);
  EXPECT_FLOAT_EQ(text->node()->Get<engine::BoxTransform>()->size().x, 880);

  SettingToggles::ToggleColourSymbols();  // live, as from a settings panel
  // No frame is stepped after the toggle, so the badges must be there as soon as it returns.
  ASSERT_EQ(hint->badgeCount(), 2);
  int shown = 0;
  // Badges are direct children of the panel; hidden ones are left out of the tally.
  for (int i = 0; i < panel->childCount(); ++i)
    if (panel->child(i)->name() == "ColourBadge" && panel->child(i)->shown()) {
      ++shown;
      EXPECT_NE(panel->child(i)->Get<engine::Image>()->sprite(), nullptr);
    }
  EXPECT_EQ(shown, 2);
  // Red and blue make two badges, each with its gap, and 10 units more; the label gives up that
  // much of its 880.
  const float room = 2 * (HintSymbols::kBadgeSize + HintSymbols::kBadgeGap) + 10;
  EXPECT_FLOAT_EQ(text->node()->Get<engine::BoxTransform>()->size().x, 880 - room);

  SettingToggles::ToggleColourSymbols();
  EXPECT_EQ(hint->badgeCount(), 0);
  // Back to exactly 880: the room taken for the badges must be returned in full, or each toggle
  // would narrow the label further.
  EXPECT_FLOAT_EQ(text->node()->Get<engine::BoxTransform>()->size().x, 880);
}

}  // namespace
