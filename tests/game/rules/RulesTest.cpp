// The rules model on its own: the flood, the deck's insertion and merges, Undo, Extra space,
// returns from the extra row, Shuffle, the win and the full deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "game/rules/PlayModel.h"
#include "tests/game/rules/RulesBoard.h"

using namespace loom;
using loomtest::Picture;
using loomtest::Play;

namespace {

int At(const PlayModel& m, int x, int y) { return x + y * m.Board().Width(); }

// Taps in order; locks that began to unlock finish before the picture is taken.
struct FloodCase {
  const char* name;
  std::vector<std::string> board;
  std::vector<std::pair<int, int>> taps;
  std::vector<std::string> after;
  std::vector<int> lastOpened;  // cells the last tap opened, in flood order
};

TEST(RulesFlood, DeparturesOpenAndFloodAsTheTableSays) {
  const FloodCase cases[] = {
      {"four closed neighbours open Left, Right, Up, Down", {".B.", "BaB", ".B."}, {{1, 1}},
       {".b.", "bMb", ".b."}, {3, 5, 1, 7}},
      {"walls stop the region", {"a..B", "C#.D", "EF#G"}, {{0, 0}}, {"M::b", "c#:d", "EF#G"}, {3, 7, 4}},
      {"a winding region reaches every border", {"a.B", "C.D", "E.."}, {{0, 0}}, {"M:b", "c:d", "e::"},
       {2, 3, 5, 6}},
      {"tubes and vacated cells stop it, a lock unlocks", {"ab.3", "T.CD"}, {{1, 0}, {0, 0}},
       {"MM:d", "T:cD"}, {}},
      {"a flooded region does not pass twice", {"a.B", "c#D"}, {{0, 0}, {0, 1}}, {"M:b", "M#D"}, {}},
      {"an open coil is not recorded", {"ab", "C."}, {{0, 0}}, {"Mb", "c."}, {2}},
      {"a closed coil, a lock, a wall and a tube do not move", {"A0#T"}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}},
       {"A0#T"}, {}},
  };
  for (const FloodCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayModel m = Play(c.board);
    TapResult last;
    for (auto [x, y] : c.taps) last = m.Tap(At(m, x, y));
    for (int cell = 0; cell < m.Board().CellCount(); ++cell) m.FinishUnlock(cell);
    EXPECT_EQ(Picture(m.Board()), c.after);
    if (last.kind == TapResult::Kind::Left) {
      EXPECT_EQ(last.departure.opened, c.lastOpened);
    }
  }
}

TEST(RulesFlood, TapsSayWhatTheSceneAnimates) {
  PlayModel m = Play({"A0#T.", "a...."});
  EXPECT_EQ(m.Tap(0).kind, TapResult::Kind::CantMove);  // a closed coil shakes
  EXPECT_EQ(m.Tap(1).kind, TapResult::Kind::CantMove);  // so does a lock
  EXPECT_EQ(m.Tap(2).kind, TapResult::Kind::Nothing);
  EXPECT_EQ(m.Tap(4).kind, TapResult::Kind::Nothing);
  TapResult r = m.Tap(5);
  EXPECT_EQ(r.kind, TapResult::Kind::Left);
  EXPECT_EQ(r.colour, 0);
  EXPECT_EQ(r.departure.opened, (std::vector<int>{1, 0}));  // the lock across the region first
  EXPECT_EQ(r.departure.unlocked, (std::vector<int>{1}));
  EXPECT_EQ(r.departure.flooded, (std::vector<int>{6, 7, 8, 9, 4}));
  EXPECT_EQ(r.arrival.index, 0);
  EXPECT_EQ(m.Board().CoilsOnBoard(), 2);
  // An unlocking lock is open but takes no tap until its animation ends.
  EXPECT_EQ(m.Board().State(1), CellState::Unlocking);
  EXPECT_EQ(m.Tap(1).kind, TapResult::Kind::Nothing);
  m.FinishUnlock(1);
  EXPECT_TRUE(m.CanTake(1));
  EXPECT_STREQ(CellTag(CellState::Unlocking), "CoilLocked");
  EXPECT_STREQ(CellTag(CellState::Flooded), "isCheck");
}

struct DeckCase {
  const char* name;
  std::vector<int> before;
  int arriving;
  std::vector<int> after;
  int index;
  bool inserted, merged, full, refused;
};

TEST(RulesDeck, ArrivalsJoinTheirBlockMergeAtThreeAndFillAtSeven) {
  const DeckCase cases[] = {
      {"joins the end of its block", {0, 1}, 0, {0, 0, 1}, 1, true, false, false, false},
      {"takes the next slot after its block at the end", {0, 1}, 1, {0, 1, 1}, 2, false, false, false, false},
      {"a new colour takes the next slot", {0}, 2, {0, 2}, 1, false, false, false, false},
      {"the third merges and the rest close up", {0, 0, 1}, 0, {1}, 2, true, true, false, false},
      {"a seventh without a merge fills the deck", {0, 1, 2, 3, 4, 5}, 6, {0, 1, 2, 3, 4, 5, 6}, 6, false,
       false, true, false},
      {"a seventh that completes a triple merges", {0, 0, 1, 2, 3, 4}, 0, {1, 2, 3, 4}, 2, true, true, false,
       false},
      {"a full deck refuses", {0, 1, 2, 3, 4, 5, 6}, 0, {0, 1, 2, 3, 4, 5, 6}, -1, false, false, false, true},
  };
  for (const DeckCase& c : cases) {
    SCOPED_TRACE(c.name);
    DeckModel deck;
    for (int id : c.before) deck.Insert(id, std::nullopt);
    DeckModel::Arrival a = deck.Insert(c.arriving, DeckModel::Record{});
    EXPECT_EQ(deck.Slots(), c.after);
    EXPECT_EQ(a.index, c.index);
    EXPECT_EQ(a.inserted, c.inserted);
    EXPECT_EQ(a.merged, c.merged);
    EXPECT_EQ(a.full, c.full);
    EXPECT_EQ(a.refused, c.refused);
    EXPECT_EQ(deck.Records().size(), c.merged || c.refused ? 0u : 1u);
  }
}

TEST(RulesDeck, RecordsFollowTheirEntries) {
  DeckModel deck;
  deck.Insert(0, DeckModel::Record{-1, 0, 5, 0});
  deck.Insert(1, DeckModel::Record{-1, 1, 6, 0});
  deck.Insert(0, std::nullopt);  // from the extra row: joins red's block, blue moves on
  std::optional<DeckModel::Record> r = deck.TakeBack();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->index, 2);
  EXPECT_EQ(r->cell, 6);
  EXPECT_EQ(deck.Slots(), (std::vector<int>{0, 0}));
  EXPECT_EQ(deck.TakeBack()->index, 0);
  EXPECT_FALSE(deck.TakeBack());
  // A full deck that parks its last spool leaves a record pointing past the end: dropped.
  DeckModel parked;
  parked.Insert(3, DeckModel::Record{});
  parked.ParkLast();
  std::optional<DeckModel::Record> stale = parked.TakeBack();
  ASSERT_TRUE(stale);
  EXPECT_EQ(stale->index, -1);
}

TEST(RulesBoosters, UndoReturnsTheCoilClosesWhatItOpenedAndUnfloods) {
  PlayModel m = Play({"a.C", "bD."});
  const std::vector<std::string> start = Picture(m.Board());
  m.Tap(0);
  EXPECT_EQ(Picture(m.Board()), (std::vector<std::string>{"M:c", "bd."}));
  EXPECT_TRUE(m.Usable(BoosterId::Undo));
  UndoResult u = m.Undo();
  EXPECT_TRUE(u.done);
  EXPECT_EQ(u.cell, 0);
  EXPECT_EQ(u.deckIndex, 0);
  EXPECT_EQ(u.reversal.closed, (std::vector<int>{2, 4}));
  EXPECT_EQ(u.reversal.unflooded, (std::vector<int>{1}));
  EXPECT_EQ(Picture(m.Board()), start);
  EXPECT_TRUE(m.Deck().Slots().empty());
  EXPECT_EQ(m.Board().CoilsOnBoard(), 4);
  EXPECT_FALSE(m.Undo().done);  // "Undo Not Available"
  EXPECT_FALSE(m.Usable(BoosterId::Undo));

  // After a merge nothing before it can be undone.
  PlayModel merged = Play({"aaab"});
  merged.Tap(3);
  for (int x = 0; x < 3; ++x) merged.Tap(x);
  EXPECT_FALSE(merged.Undo().done);
}

TEST(RulesBoosters, UndoDuringAnUnlockLeavesAClosedCoil) {
  PlayModel m = Play({"a0"});
  m.Tap(0);
  EXPECT_EQ(Picture(m.Board()), (std::vector<std::string>{"M~"}));
  m.Undo();
  EXPECT_FALSE(m.Board().IsOpen(1));
  m.FinishUnlock(1);
  EXPECT_EQ(Picture(m.Board()), (std::vector<std::string>{"aA"}));
}

TEST(RulesBoosters, ExtraSpaceParksTheLastSpoolsAndReturnsBringThemBack) {
  struct Case { int deckCount, moved; };
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 1}, Case{4, 2}, Case{5, 2}, Case{6, 3}, Case{7, 1}})
    EXPECT_EQ(DeckModel::ExtraSpaceFor(c.deckCount), c.moved) << c.deckCount;

  PlayModel m = Play({"abcdeaa"});
  for (int x = 0; x < 5; ++x) m.Tap(x);
  std::vector<DeckModel::Park> parked = m.ExtraSpace();
  ASSERT_EQ(parked.size(), 2u);
  EXPECT_EQ(parked[0].colour, 4);
  EXPECT_EQ(parked[0].extraSlot, 0);
  EXPECT_EQ(parked[1].colour, 3);
  EXPECT_EQ(m.Deck().Slots(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(m.Deck().Extra(), (std::vector<int>{4, 3}));
  EXPECT_FALSE(m.Usable(BoosterId::Undo));

  EXPECT_EQ(m.ReturnFromExtra(2).kind, PlayModel::Return::Kind::Ignored);  // an empty slot
  PlayModel::Return r = m.ReturnFromExtra(1);
  EXPECT_EQ(r.kind, PlayModel::Return::Kind::Returned);
  EXPECT_EQ(r.colour, 3);
  EXPECT_EQ(m.Deck().Extra(), (std::vector<int>{4}));
  EXPECT_FALSE(m.Usable(BoosterId::Undo));  // a return makes no record

  // Two more reds from the board: the second of them merges.
  m.Tap(5);
  m.Tap(6);
  EXPECT_EQ(m.Deck().Slots(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m.Deck().CountOf(0), 0);
}

TEST(RulesBoosters, AFullRowParksNothingAndAFullDeckKeepsItsParkedSpool) {
  PlayModel m = Play({"abcdefg", "abcdefg"});
  for (int x = 0; x < 7; ++x) m.Tap(x);
  EXPECT_TRUE(m.DeckFull());
  EXPECT_FALSE(m.Failed());
  while (m.Deck().Extra().size() < 6) m.ExtraSpace();  // 1, then 3, 1 and 1 spools
  EXPECT_EQ(m.Deck().Slots(), (std::vector<int>{0}));
  for (int x = 7; x < 14 && !m.DeckFull(); ++x) m.Tap(x);
  ASSERT_TRUE(m.DeckFull());
  EXPECT_EQ(m.ReturnFromExtra(0).kind, PlayModel::Return::Kind::NoRoom);
  EXPECT_EQ(m.Deck().Extra().size(), 6u);
  EXPECT_EQ(m.ExtraSpace().size(), 1u);  // a row of six takes one more, even for a full deck
  EXPECT_FALSE(m.Usable(BoosterId::ExtraSpace));
  EXPECT_TRUE(m.ExtraSpace().empty());  // "Not Extra Space Available!"
}

TEST(RulesBoosters, ShuffleDealsTheColoursOverTheSameTilesAsTheSharedGeneratorDraws) {
  PlayModel m = Play({"aBC", "#dE"});
  const std::vector<std::pair<int, int>> coils = {{0, 0}, {1, 1}, {2, 2}, {4, 3}, {5, 4}};
  engine::Random::Seed(9);
  std::vector<BoardModel::ShuffleMove> moves = m.Shuffle([](int a, int b) { return engine::Random::Range(a, b); });
  // The game's draw, replayed by hand: coil i trades tiles with coil Range(i, n).
  engine::Random::Seed(9);
  std::vector<int> tiles = {0, 1, 2, 4, 5};
  for (int i = 0; i < 5; ++i) std::swap(tiles[static_cast<std::size_t>(i)], tiles[static_cast<std::size_t>(engine::Random::Range(i, 5))]);
  ASSERT_EQ(moves.size(), 5u);
  for (std::size_t k = 0; k < moves.size(); ++k) {
    EXPECT_EQ(moves[k].from, coils[k].first);
    EXPECT_EQ(moves[k].to, tiles[k]);
    EXPECT_EQ(m.Board().Colour(moves[k].to), coils[k].second);
  }
  // The same tiles are open; only the colours moved.
  for (int cell : {0, 4}) EXPECT_TRUE(m.Board().IsOpen(cell));
  for (int cell : {1, 2, 5}) EXPECT_FALSE(m.Board().IsOpen(cell));
  EXPECT_EQ(m.Board().State(3), CellState::Wall);
}

// Magnet on small boards: which colour, which coils, in which order, and what they open.
struct MagnetCase {
  const char* name;
  std::vector<std::string> board;
  std::vector<int> deck;  // colours that arrived before (no board coil)
  int colour;
  std::vector<std::pair<int, int>> pulled;  // in pull order
  std::vector<std::string> after;
};

TEST(RulesBoosters, MagnetPullsTheSetTheDeckNeedsNearestTheFrontFirst) {
  const MagnetCase cases[] = {
      {"a deck of two red pulls the red behind a closed coil and merges", {"bBA"}, {0, 0}, 0, {{2, 0}},
       {"bbM"}},
      {"an empty deck pulls the colour with the most open coils", {"abB", "Abc", "CAc"}, {}, 1,
       {{1, 0}, {1, 1}, {2, 0}}, {"aMM", "aMc", "Cac"}},
      {"the colour the deck holds most of wins over more open coils", {"bbb", "##A"}, {0, 1, 0}, 0,
       {{2, 1}}, {"bbb", "##M"}},
      {"a tie on the deck goes to the coils nearer the front", {"aCBA", "####", "#c.d"}, {0, 1, 2, 3}, 2,
       {{1, 2}, {1, 0}}, {"aMbA", "####", "#M:d"}},
      {"a lock goes too and its flood opens the region beside it", {"b0.B", "##.C"}, {0, 0}, 0, {{1, 0}},
       {"bM:b", "##:c"}},
      {"locks, closed and far coils: nearest first", {"d0.B", "##.C", "0###"}, {0}, 0,
       {{1, 0}, {0, 2}}, {"dM:b", "##:c", "M###"}},
      {"a deck colour the board cannot complete is passed over", {"bbb"}, {0, 0}, 1, {{0, 0}, {1, 0}, {2, 0}},
       {"MMM"}},
  };
  for (const MagnetCase& c : cases) {
    SCOPED_TRACE(c.name);
    PlayModel m = Play(c.board);
    for (int colour : c.deck) m.Arrive(colour, std::nullopt);
    const MagnetPick pick = m.PickMagnet();
    EXPECT_EQ(pick.colour, c.colour);
    EXPECT_TRUE(m.Usable(BoosterId::Magnet));
    EXPECT_TRUE(pick.fits);
    const int before = m.Deck().Count();
    const MagnetResult r = m.Magnet();
    ASSERT_EQ(r.kind, MagnetResult::Kind::Pulled);
    std::vector<std::pair<int, int>> pulled;
    for (const MagnetResult::Pull& p : r.pulls) pulled.emplace_back(p.cell % m.Board().Width(), p.cell / m.Board().Width());
    EXPECT_EQ(pulled, c.pulled);
    EXPECT_TRUE(r.pulls.back().arrival.merged);
    EXPECT_EQ(m.Deck().CountOf(c.colour), 0);
    EXPECT_EQ(m.Deck().Count(), before + static_cast<int>(r.pulls.size()) - 3);
    EXPECT_TRUE(m.Deck().Records().empty());
    EXPECT_EQ(Picture(m.Board()), c.after);
  }
}

TEST(RulesBoosters, MagnetOpensAsATapWouldAndClearsTheRecords) {
  // Two reds tapped (recorded), the third behind a closed blue: Magnet takes it, its departure
  // opens the blue, and Undo has nothing left to take back.
  PlayModel m = Play({"a#a", "###", "bBA"});
  m.Tap(0);
  m.Tap(2);
  EXPECT_TRUE(m.Usable(BoosterId::Undo));
  const MagnetResult r = m.Magnet();
  ASSERT_EQ(r.pulls.size(), 1u);
  EXPECT_EQ(r.pulls[0].cell, 8);
  EXPECT_FALSE(r.pulls[0].wasOpen);
  EXPECT_EQ(r.pulls[0].departure.opened, (std::vector<int>{7}));
  EXPECT_EQ(r.pulls[0].arrival.mergeFirst, 0);
  EXPECT_TRUE(r.stageWon);  // red was the stage's one set
  EXPECT_FALSE(m.Usable(BoosterId::Undo));
  EXPECT_FALSE(m.Undo().done);
  EXPECT_EQ(m.Board().CoilsOnBoard(), 2);
  EXPECT_EQ(Picture(m.Board()), (std::vector<std::string>{"M#M", "###", "bbM"}));
  EXPECT_EQ(m.Magnet().kind, MagnetResult::Kind::Nothing);  // two blues cannot make a set
  EXPECT_FALSE(m.Usable(BoosterId::Magnet));
}

TEST(RulesBoosters, MagnetWithoutRoomForItsPullChangesNothing) {
  // Six singles: the pull needs two slots and the deck has one. A full deck has none.
  for (int held : {6, 7}) {
    SCOPED_TRACE(held);
    PlayModel m = Play({"AAAAAAA", "AAAAAAA"});
    for (int c = 0; c < held; ++c) m.Arrive(c, std::nullopt);
    const std::vector<std::string> board = Picture(m.Board());
    const std::vector<int> deck = m.Deck().Slots();
    EXPECT_TRUE(m.Usable(BoosterId::Magnet));
    EXPECT_FALSE(m.PickMagnet().fits);
    EXPECT_EQ(m.Magnet().kind, MagnetResult::Kind::NoRoom);
    EXPECT_EQ(Picture(m.Board()), board);
    EXPECT_EQ(m.Deck().Slots(), deck);
  }
  // With one of a pair more in the deck it fits: one slot, one pull.
  PlayModel m = Play({"AAAAAAA", "AAAAAAA"});
  for (int c : {0, 0, 1, 2, 3, 4}) m.Arrive(c, std::nullopt);
  EXPECT_TRUE(m.PickMagnet().fits);
  EXPECT_EQ(m.Magnet().pulls.size(), 1u);
  EXPECT_EQ(m.Deck().Count(), 4);
}

TEST(RulesBoard, FrontDistancesCountTheCoilsInTheWay) {
  // Open coils 0; their neighbours and the coils round an empty region beside them 1; behind
  // those 2; walled off: far. Cells without a coil: −1.
  PlayModel m = Play({"aBC.", "##.D", "E###"});
  std::vector<int> d;
  m.Board().FrontDistances(d);
  const int F = BoardModel::kFar;
  EXPECT_EQ(d, (std::vector<int>{0, 1, 2, -1, -1, -1, -1, 3, F, -1, -1, -1}));
}

TEST(RulesWin, TheStageIsWonAtItsLastWantedMergeAndAFullDeckStopsPlay) {
  PlayModel m = Play({"aaabbb"});
  EXPECT_EQ(m.MergesWanted(), 2);
  for (int x = 0; x < 5; ++x) EXPECT_FALSE(m.Tap(x).stageWon);
  TapResult last = m.Tap(5);
  EXPECT_TRUE(last.arrival.merged);
  EXPECT_TRUE(last.stageWon);
  EXPECT_TRUE(m.StageWon());
  EXPECT_FALSE(m.Usable(BoosterId::Shuffle));

  // Seven colours: the seventh fills the deck. The next tap finds no room and changes
  // nothing: the coil stays open on its tile, the board and the deck are as they were.
  PlayModel full = Play({"abcdefga"});
  for (int x = 0; x < 7; ++x) full.Tap(x);
  EXPECT_TRUE(full.DeckFull());
  EXPECT_FALSE(full.CanTake(7));
  TapResult kept = full.Tap(7);
  EXPECT_EQ(kept.kind, TapResult::Kind::NoRoom);
  EXPECT_TRUE(kept.departure.opened.empty() && kept.departure.flooded.empty());
  EXPECT_EQ(full.Deck().Count(), 7);
  EXPECT_EQ(full.Board().CoilsOnBoard(), 1);
  EXPECT_TRUE(full.Board().Tappable(7));
  EXPECT_FALSE(full.Take(7));

  // A deck full with the extra row full fails the level.
  DeckModel deck;
  for (int c = 0; c < 7; ++c) deck.Insert(c, std::nullopt);
  for (int k = 0; k < 7; ++k) deck.ParkLast();
  for (int c = 0; c < 6; ++c) deck.Insert(10 + c, std::nullopt);
  DeckModel::Arrival a = deck.Insert(20, std::nullopt);
  EXPECT_TRUE(a.full && a.extraRowFull);
}

TEST(RulesModel, ALookAheadSeesOnlyOpenColours) {
  PlayModel m = Play({"aB0", "c.."});
  PlayModel look = m;
  look.Board().HideClosedColours();
  EXPECT_EQ(look.Board().Colour(0), 0);
  EXPECT_EQ(look.Board().Colour(1), -1);
  EXPECT_EQ(look.Board().Colour(2), -1);
  EXPECT_EQ(look.Board().Colour(3), 2);
  look.Take(0);  // opens B: open now, colour still unknown
  EXPECT_TRUE(look.Board().Tappable(1));
  EXPECT_EQ(look.Board().Colour(1), -1);
  EXPECT_EQ(m.Board().Colour(1), 1);  // the live model keeps them
}

TEST(RulesModel, ABadStageIsAnEmptyBoard) {
  loomtest::RulesBoard b = loomtest::MakeBoard({"ab"});
  b.stage.Width = 3;  // two cells for a 3 × 1 grid
  PlayModel m;
  m.StartStage(b.stage, b.colours);
  EXPECT_EQ(m.Board().CellCount(), 0);
  EXPECT_EQ(m.Tap(0).kind, TapResult::Kind::Nothing);
  EXPECT_EQ(m.Tap(-3).kind, TapResult::Kind::Nothing);
}

}  // namespace
