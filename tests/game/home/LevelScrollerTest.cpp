/*
 * Checks how the level path is drawn and how it moves on to a newly reached level. Two values
 * steer it: the player's level in GlobalValues and the last animated level in the store. When they
 * are equal the path stands still; when the stored one is behind, an advance runs once the loading
 * overlay has gone. Both must therefore be set before the scene loads.
 */
#include <string>

#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/home/LevelScroller.h"
#include "tests/game/home/HomeFixture.h"

using namespace loom;
using engine::Loop;

namespace {

class LevelScrollerTest : public loomtest::HomeFixture {
 protected:
  LevelScroller* Path() { return engine::FindFirst<LevelScroller>(); }
  static engine::Node* Cell(LevelScroller* s, int c) { return s->content->node()->child(c); }
  // Looks the badge up by name, because the glow and the fill line are also placed in cells and a
  // fixed child index could hit one of them.
  static engine::Node* Badge(LevelScroller* s, int c) {
    engine::Node* cell = Cell(s, c);
    for (int i = 0; i < cell->childCount(); ++i)
      if (cell->child(i)->name() == "Badge") return cell->child(i);
    return nullptr;
  }
  static std::string Number(LevelScroller* s, int c) {
    return Badge(s, c)->GetBelow<engine::Text>(true)->text();
  }
  static const engine::Sprite* Look(LevelScroller* s, int c) {
    return Badge(s, c)->Get<engine::Image>()->sprite();
  }
};

TEST_F(LevelScrollerTest, DrawsTheCurrentLevelInViewAtEveryLevel) {
  struct Case { int level; std::string first; int current; bool inset; };
  // Up to level 5 the path starts at 1 and the current cell is level - 1. From there the current
  // level stays in cell 4 and the numbers shift: 30 - 4 = 26 and 31 - 4 = 27.
  for (Case c : {Case{1, "01", 0, true}, Case{3, "01", 2, true}, Case{5, "01", 4, false},
                 Case{30, "26", 4, false}, Case{31, "27", 4, false}}) {
    SCOPED_TRACE(c.level);
    // Storing the same level leaves no advance due, so the path is drawn at rest.
    engine::Store::Get().WriteInt(LevelScroller::kLastAnimationLevelKey, c.level);
    GlobalValues::SetLevel(c.level);
    // The full start is needed just in the first pass; later passes find GenericUI alive and
    // reload Home alone.
    if (!GenericUI::instance) ColdStart(c.level);
    engine::Scenes::Load("Home");
    Loop::StepFrames(3);
    LevelScroller* s = Path();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->animAvailiable());
    EXPECT_EQ(Number(s, 0), c.first);
    EXPECT_EQ(Number(s, c.current), c.level < 10 ? "0" + std::to_string(c.level)
                                                 : std::to_string(c.level));
    EXPECT_EQ(Look(s, c.current), s->curr.get());
    if (c.current > 0) {
      EXPECT_EQ(Look(s, c.current - 1), s->played.get());
    }
    EXPECT_EQ(Look(s, c.current + 1), s->locked.get());
    EXPECT_EQ(s->gridLayout->padding().bottom > 0, c.inset);
    EXPECT_TRUE(s->scrollView->enabled());
    // The glow stands behind the current badge, in its cell.
    EXPECT_EQ(s->PS->node()->parent(), Cell(s, c.current));
    const float rows = c.inset ? std::max(c.current - 1, 0) : c.current - 1 - LevelScroller::kLeadCells;
    EXPECT_NEAR(s->content->anchoredPosition().y, -s->Pitch() * rows, 1e-3);
  }
}

TEST_F(LevelScrollerTest, AdvancesOnceToANewlyReachedLevel) {
  engine::Store::Get().WriteInt(LevelScroller::kLastAnimationLevelKey, 11);
  ColdStart(12);
  LevelScroller* s = Path();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->animAvailiable());
  Loop::StepSeconds(0.1f);
  // Drawn one level back; 0.1 s after the overlay the advance started and stored the level.
  EXPECT_EQ(Number(s, 0), "08");
  EXPECT_EQ(Number(s, 3), "11");
  EXPECT_EQ(LevelScroller::lastAnimationLevel(), 12);
  EXPECT_FALSE(s->animAvailiable());
  EXPECT_EQ(Look(s, 3), s->played.get());
  EXPECT_EQ(s->playedBGImg->node()->parent(), Badge(s, 3));
  // The resting offset with cell 3 as current, where 2 is 3 - 1. Moving one pitch further gives
  // the offset for cell 4.
  const float start = -s->Pitch() * (2 - LevelScroller::kLeadCells);
  Loop::StepSeconds(1.6f);  // the old badge has faded from current to played
  EXPECT_NEAR(s->playedBGImg->alpha(), 0, 1e-3);
  Loop::StepSeconds(1.2f);  // one pitch up, the segment filled
  EXPECT_NEAR(s->content->anchoredPosition().y, start - s->Pitch(), 1);
  EXPECT_NEAR(s->fillLineImg->fillAmount(), 1, 1e-3);
  EXPECT_EQ(s->fillLineImg->node()->parent(), Cell(s, 3));
  Loop::StepSeconds(1.7f);  // level 12 current, with the glow back at full size
  EXPECT_EQ(s->currBGImg->node()->parent(), Badge(s, 4));
  EXPECT_NEAR(s->currBGImg->alpha(), 1, 1e-3);
  EXPECT_EQ(s->PS->node()->parent(), Cell(s, 4));
  EXPECT_NEAR(s->PS->localScale().x, 1, 1e-3);

  const engine::Vec2 before = s->content->anchoredPosition();
  s->animateScroller();  // a second call for the same level does nothing
  Loop::StepSeconds(3);
  EXPECT_EQ(s->content->anchoredPosition(), before);
}

TEST_F(LevelScrollerTest, MoveToIndexIgnoresCellsThatAreNotThere) {
  ColdStart(5);
  LevelScroller* s = Path();
  const engine::Vec2 before = s->content->anchoredPosition();
  // Switched off first, so that its staying off shows the calls leave the view alone. The indexes
  // tried are one past the last cell and one before the first.
  s->scrollView->SetEnabled(false);
  s->MoveToIndex(s->content->childCount());
  s->MoveToIndex(-1);
  EXPECT_EQ(s->content->anchoredPosition(), before);
  EXPECT_FALSE(s->scrollView->enabled());
}

}  // namespace
