#include <cmath>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteDisplay.h"
#include "game/board/Rope.h"
#include "tests/game/deck/DeckFixture.h"

namespace {

using loom::DeckGame;
using loom::GlobalValues;
using loom::Toast;

class DeckGameTest : public loomtest::DeckFixture {
 protected:
  // Every deck spool stands on the slot of its list index.
  void ExpectOnSlots() {
    for (int i = 0; i < static_cast<int>(deck->_coilobj.size()); ++i) {
      engine::Vec3 p = deck->_coilobj[i]->transform().position();
      engine::Vec3 s = deck->SlotPosition(i);
      EXPECT_NEAR(p.x, s.x, 1e-3f) << "slot " << i;
      EXPECT_NEAR(p.y, s.y, 1e-3f) << "slot " << i;
    }
  }
  // A new world for the next case of a table (the first uses the fixture's).
  void Fresh(bool first) {
    if (first) return;
    TearDown();
    SetUp();
  }
  engine::AnimationPlayer* Warning() const {
    return deck->DeckParent->child(6)->Get<engine::AnimationPlayer>();
  }
};

struct Placement {
  std::vector<int> arrivals;
  std::vector<int> deck;
};

TEST_F(DeckGameTest, ArrivalsJoinTheEndOfTheirColourBlock) {
  const std::vector<Placement> cases = {
      {{0, 1, 0}, {0, 0, 1}},
      {{0, 1, 2, 1}, {0, 1, 1, 2}},
      {{0, 1, 2, 0, 2}, {0, 0, 1, 2, 2}},
      {{0, 1, 0, 2, 1}, {0, 0, 1, 1, 2}},
      {{3, 3, 1, 2, 1}, {3, 3, 1, 1, 2}},
      {{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5}},
  };
  for (const Placement& c : cases) {
    Fresh(&c == &cases.front());
    ArriveAll(c.arrivals);
    EXPECT_EQ(deck->_coilId, c.deck);
    ASSERT_EQ(deck->_coilobj.size(), c.deck.size());
    for (std::size_t i = 0; i < c.deck.size(); ++i)
      EXPECT_EQ(deck->_coilobj[i]->node()->name(), std::to_string(c.deck[i]));
    Run(0.3f);  // the pushed-on spools finish their 0.2 s moves
    ExpectOnSlots();
  }
}

TEST_F(DeckGameTest, ThirdOfAColourMergesAndWeavesOnceAfterItsThreadArrives) {
  ArriveAll({0, 0});
  loom::SewingCoilFX* middle = deck->_coilobj[1];
  ArriveAll({1, 0});
  // The lists change at the tap: the reds have left, the blue is all that stands.
  EXPECT_EQ(deck->_coilId, std::vector<int>{1});
  EXPECT_TRUE(deck->UndoIDRecords.empty());
  EXPECT_TRUE(deck->UndoObjRecords.empty());
  EXPECT_TRUE(controller.weaves.empty());  // waits for the third thread (0.25 s)
  Run(0.3f);
  ASSERT_EQ(controller.weaves, std::vector<int>{0});
  EXPECT_EQ(controller.weaveCoils[0], middle->node());  // the first merge keeps member 1
  Run(0.25f);  // 0.2 s after the merge began the gap is closed
  ExpectOnSlots();
  Run(1.5f);   // woven, the kept spool shrinks away
  EXPECT_EQ(controller.weaves.size(), 1u);
  EXPECT_EQ(PoolCount(), 23);  // only the blue is out of the pool
}

TEST_F(DeckGameTest, QuickTapsDecideTheMergeAtTheThirdTap) {
  ArriveAll({2, 2, 2});
  EXPECT_TRUE(deck->_coilId.empty());
  engine::Loop::StepFrames(2);
  EXPECT_TRUE(controller.weaves.empty());
  Run(0.3f);
  EXPECT_EQ(controller.weaves.size(), 1u);
}

TEST_F(DeckGameTest, MergeGoesAheadWithNoFreeRope) {
  for (auto& r : ropes->ropePool) r->node()->SetShown(true);  // every thread in use
  ArriveAll({1, 1, 1});
  Run(0.3f);
  EXPECT_EQ(controller.weaves, std::vector<int>{1});
}

TEST_F(DeckGameTest, KeptMemberRotatesThenTurnsRandom) {
  std::vector<int> kept;
  for (int m = 0; m < 3; ++m) {
    ArriveAll({m, m});
    std::vector<loom::SewingCoilFX*> block = deck->_coilobj;
    Arrive(m);
    Run(0.3f);
    ASSERT_EQ(controller.weaveCoils.size(), static_cast<std::size_t>(m + 1));
    // Members: 0 the arrival, 1 the middle (block[1]), 2 the first (block[0]).
    engine::Node* k = controller.weaveCoils.back();
    kept.push_back(k == block[1]->node() ? 1 : k == block[0]->node() ? 2 : 0);
    Run(1.5f);
  }
  EXPECT_EQ(kept[0], 1);
  EXPECT_EQ(kept[1], 2);
  EXPECT_GE(deck->MergePoint, 0);
  EXPECT_LE(deck->MergePoint, 2);
}

TEST_F(DeckGameTest, NearlyFullWarningShowsAtSixAndStopsAtFive) {
  ArriveAll({0, 1, 2, 3, 4});
  EXPECT_FALSE(deck->isWarningActive);
  Arrive(0);
  EXPECT_TRUE(deck->isWarningActive);
  EXPECT_TRUE(Warning()->IsPlaying(DeckGame::kWarningClip));
  Run(1.f);
  EXPECT_TRUE(deck->isWarningActive);  // still six
  Arrive(0);                           // merge: four left
  Run(0.26f);
  EXPECT_FALSE(deck->isWarningActive);
  EXPECT_FALSE(Warning()->IsPlaying());
  auto* point = deck->DeckParent->child(6)->child(0)->Get<engine::SpriteDisplay>();
  EXPECT_EQ(point->color(), (engine::Color{1, 1, 1, 1}));
  EXPECT_FALSE(GlobalValues::isGamePause);
}

TEST_F(DeckGameTest, SeventhWithoutMergeStopsPlay) {
  struct Case {
    int extra;
    bool offers;
  };
  bool first = true;
  for (Case c : {Case{0, true}, Case{6, true}, Case{7, false}}) {
    Fresh(first);
    first = false;
    for (int i = 0; i < c.extra; ++i) deck->Extra_CoilObj.push_back(nullptr);
    ArriveAll({0, 1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(GlobalValues::isGamePause) << c.extra;
    EXPECT_EQ(GlobalValues::SpaceOutAnim, c.offers) << c.extra;
    EXPECT_EQ(outOfMoves, c.offers ? 1 : 0) << c.extra;
    EXPECT_EQ(controller.failPanels, c.offers ? 0 : 1) << c.extra;
    EXPECT_EQ(Toast::instance->IsVisible(), c.offers) << c.extra;
    if (c.offers) {
      EXPECT_EQ(Toast::instance->_text->text(), "no Space Avaliable");
    }
    // A full deck refuses more.
    Arrive(0);
    EXPECT_EQ(deck->_coilobj.size(), 7u);
    GlobalValues::SpaceOutAnim = false;
    Run(0.5f);
  }
}

TEST_F(DeckGameTest, SeventhThatCompletesATripleMerges) {
  ArriveAll({0, 0, 1, 2, 3, 4, 0});
  EXPECT_EQ(deck->_coilId, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(GlobalValues::isGamePause);
  EXPECT_EQ(outOfMoves, 0);
  EXPECT_FALSE(Toast::instance->IsVisible());
}

TEST_F(DeckGameTest, HintLoopShowsTheLastSpoolFlyingToTheExtraRowUntilCleared) {
  ArriveAll({0, 1, 2, 3, 4, 5, 6});
  loom::SewingCoilFX* last = deck->_coilobj[6];
  const int pool = PoolCount();
  Run(2.1f);
  EXPECT_FALSE(last->node()->shown());
  EXPECT_EQ(PoolCount(), pool - 2);            // the two ghosts
  EXPECT_TRUE(deck->ExtraSpace->child(0)->shown());
  Run(3.f);                                     // a few passes
  GlobalValues::SpaceOutAnim = false;
  Run(0.2f);
  EXPECT_TRUE(last->node()->shown());
  EXPECT_EQ(PoolCount(), pool);
}

TEST_F(DeckGameTest, BoostersFollowTheDeck) {
  std::vector<std::pair<int, bool>> states;
  DeckGame::updateStates.Subscribe([&](int perk, bool on) { states.emplace_back(perk, on); });
  Arrive(0);
  EXPECT_EQ(states, (std::vector<std::pair<int, bool>>{{0, true}, {1, true}}));
  states.clear();
  ArriveAll({0, 0});
  EXPECT_EQ(states.back(), (std::pair<int, bool>{1, false}));  // deck empty after the merge
  EXPECT_EQ(states[states.size() - 2], (std::pair<int, bool>{0, false}));
}

TEST_F(DeckGameTest, ExtraArrivalStartsItsThreadAtTheGivenPointWithoutARecord) {
  deck->SetinToDeck(3, nullptr, true, {2, 4, 0});
  EXPECT_EQ(deck->_coilId, std::vector<int>{3});
  EXPECT_TRUE(deck->UndoIDRecords.empty());
  Arrive(3);
  EXPECT_EQ(deck->UndoIDRecords, std::vector<int>{1});
  ASSERT_EQ(deck->UndoObjRecords.size(), 1u);
  EXPECT_EQ(deck->UndoObjRecords[0].get(), coil);
}

}  // namespace

namespace {

// A spool that arrives while a merge's gap is still open takes its list slot, and the others
// move up at once rather than standing under it until the merge closes up.
TEST_F(DeckGameTest, ArrivalDuringAMergeClosesTheGapFirst) {
  ArriveAll({0, 1, 2, 0});
  Run(0.4f);
  ArriveAll({0, 3});  // merge, then a yellow right behind it
  Run(0.25f);
  EXPECT_EQ(deck->_coilId, (std::vector<int>{1, 2, 3}));
  ExpectOnSlots();
}

}  // namespace
