// Undo and the extra row on the deck itself: the records that follow moved entries, how many
// spools Extra space moves, the slot tap's returns and refusals.
#include <gtest/gtest.h>

#include "game/board/SewingCoilFX.h"
#include "tests/game/deck/DeckFixture.h"
#include "tests/support/ToastText.h"

using namespace loom;
using loomtest::ToastText;

namespace {

// Arrive and ArriveAll, from the fixture, change the deck's lists at the tap, so these tests can
// read _coilId straight away.
class BoostersTest : public loomtest::DeckFixture {
 protected:
  // Lists the parked spools by colour in slot order. Each entry is dereferenced, so the row must
  // hold real spools, with no null fillers.
  std::vector<int> Parked() const {
    std::vector<int> ids;
    for (SewingCoilFX* fx : deck->Extra_CoilObj) ids.push_back(fx->id);
    return ids;
  }
};

TEST_F(BoostersTest, UndoTakesBackTheLastArrivalThenTheOneBefore) {
  ArriveAll({0, 1});
  Run(0.5f);
  deck->Undo();
  EXPECT_EQ(deck->_coilId, (std::vector<int>{0}));
  deck->Undo();
  EXPECT_TRUE(deck->_coilId.empty());
  Run(1);
  deck->Undo();
  EXPECT_EQ(ToastText(), "Undo Not Available");
}

TEST_F(BoostersTest, UndoAfterAMergeIsNotAvailable) {
  // The third 2 completes a triple, which empties the deck's undo records at the tap, so Undo has
  // nothing to take back.
  ArriveAll({2, 2, 2});
  Run(0.5f);
  deck->Undo();
  EXPECT_EQ(ToastText(), "Undo Not Available");
}

TEST_F(BoostersTest, UndoFollowsEntriesMovedByAnArrivalBeforeThem) {
  // Blue arrives at 1, then a red from the extra row joins red's block at 1: blue is now at 2.
  ArriveAll({0, 1});
  // The true marks an arrival from the extra row, which leaves no undo record. Blue's record must
  // therefore follow it from 1 to 2; a stale 1 would take the red away and leave {0, 1}.
  deck->SetinToDeck(0, nullptr, true, {});
  Run(0.5f);
  deck->Undo();
  EXPECT_EQ(deck->_coilId, (std::vector<int>{0, 0}));
}

TEST_F(BoostersTest, ExtraSpaceMovesByTheDeckCount) {
  struct Case { int deckCount, moved; };
  // The rows give half the count rounded down, at least one: 5 moves 2, 6 moves 3. A full deck of
  // seven is the exception and moves 1.
  for (Case c : {Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}, Case{6, 3}, Case{7, 1}})
    EXPECT_EQ(DeckGame::ExtraSpaceFor(c.deckCount), c.moved) << c.deckCount;
}

TEST_F(BoostersTest, ExtraSpaceParksTheLastSpoolsInOrderAndClearsTheRecords) {
  ArriveAll({0, 1, 2, 3, 4});
  deck->SetToExtraSpaceBtn(false);
  Run(1);
  EXPECT_EQ(deck->_coilId, (std::vector<int>{0, 1, 2}));
  // The last spool leaves first, so 4 takes slot 0 and 3 takes slot 1.
  EXPECT_EQ(Parked(), (std::vector<int>{4, 3}));
  EXPECT_TRUE(deck->UndoIDRecords.empty());
  EXPECT_TRUE(GlobalValues::isExtraSpaceBtnCheck);
  EXPECT_TRUE(deck->ExtraSpace->child(1)->shown());
}

TEST_F(BoostersTest, ARowOfSixTakesOneMoreAndAFullRowNone) {
  ArriveAll({0, 1, 2, 3, 4, 5});
  // One deck spool entered six times fills the row without more arrivals. Six on the deck would
  // move three, but a row of seven has room for one.
  for (int i = 0; i < 6; ++i) deck->Extra_CoilObj.push_back(deck->_coilobj[0]);
  deck->SetToExtraSpaceBtn(false);
  Run(1);
  EXPECT_EQ(deck->Extra_CoilObj.size(), 7u);
  EXPECT_EQ(deck->_coilId.size(), 5u);
  deck->SetToExtraSpaceBtn(false);
  Run(1);
  EXPECT_EQ(ToastText(), "Not Extra Space Available!");
  EXPECT_EQ(deck->_coilId.size(), 5u);
  deck->Extra_CoilObj.clear();
}

TEST_F(BoostersTest, SlotTapBringsItsColourBackAndTheRestMoveUp) {
  ArriveAll({0, 1, 2, 3});
  deck->SetToExtraSpaceBtn(false);  // four: two park (3 in slot 0, 2 in slot 1)
  Run(1);
  deck->SetCoilBack(0);
  Run(0.5f);
  EXPECT_EQ(deck->_coilId, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(Parked(), (std::vector<int>{2}));
  EXPECT_FALSE(deck->ExtraSpace->child(1)->shown());
  EXPECT_TRUE(deck->UndoIDRecords.empty());
  // The 2 has moved up to slot 0, so the same index takes it too. The row's list and flag are
  // checked without a Run because they change at the tap.
  deck->SetCoilBack(0);
  EXPECT_TRUE(deck->Extra_CoilObj.empty());
  EXPECT_FALSE(GlobalValues::isExtraSpaceBtnCheck);
  EXPECT_FALSE(deck->ExtraSpace->child(0)->shown());
}

TEST_F(BoostersTest, TheThirdOfAColourBroughtBackMerges) {
  ArriveAll({5, 1});
  deck->SetToExtraSpaceBtn(false);  // two: 1 parks
  Run(1);
  ArriveAll({1, 1});
  deck->SetCoilBack(0);
  // The deck was {5, 1, 1}, so the returning 1 completes the triple and the ids go at once, while
  // the weave needs time to start.
  EXPECT_EQ(deck->_coilId, (std::vector<int>{5}));
  Run(2);
  EXPECT_EQ(controller.weaves, (std::vector<int>{1}));
}

TEST_F(BoostersTest, AFullDeckKeepsTheParkedSpoolAndAnEmptySlotTakesNoTap) {
  ArriveAll({0});
  deck->SetToExtraSpaceBtn(false);
  Run(1);
  // Seven different colours fill the seven slots without a merge, which leaves no place for the
  // parked 0.
  ArriveAll({1, 2, 3, 4, 5, 6, 7});
  deck->SetCoilBack(0);
  EXPECT_EQ(ToastText(), "no Space Avaliable");
  EXPECT_EQ(Parked(), (std::vector<int>{0}));
  deck->SetCoilBack(3);  // the hint loop shows an empty slot past the row
  EXPECT_EQ(Parked(), (std::vector<int>{0}));
}

}  // namespace
