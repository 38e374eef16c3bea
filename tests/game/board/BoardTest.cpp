// The board: building a stage, taps, the opening flood, locked coils, walls and tubes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/GameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardTables.h"
#include "game/level/BoardTemplates.h"
#include "game/board/Coil.h"
#include "game/board/CoilLock.h"
#include "game/board/DeckLink.h"
#include "game/board/ExtraCoil.h"
#include "game/ui/gameplay/PerksController.h"
#include "game/board/TilesController.h"
#include "game/board/Tube.h"
#include "game/board/Wall.h"
#include "game/core/GlobalValues.h"
#include "game/level/LevelController.h"
#include "game/scenes/GameArt.h"
#include "game/board/BoardView.h"
#include "game/levelgen/StageSolver.h"

using namespace loom;
using engine::Node;

namespace {

// Stands in for the deck and records the calls: `ids` holds the colours of the coils sent, `backs`
// the extra row slots asked back, both in call order. Nothing is moved, so a test can tell from
// these lists whether a tap reached the deck.
struct FakeDeck : DeckLink {
  std::vector<int> ids, backs;
  void SetinToDeck(int id, Node*, bool, engine::Vec3) override { ids.push_back(id); }
  void SetCoilBack(int index) override { backs.push_back(index); }
};

// Rows of a stage: 'o' open coil, 'C' closed coil, 'L' locked coil, '#' wall, 'T' tube,
// '.' empty. Coils take colour (column + row) % 4 with DisableRandom; the colour list holds
// one 1 per coil so random draws are all colour 1.
StageData Stage(const std::vector<std::string>& rows) {
  // Needs at least one row, and rows as long as the first, since the width is taken from rows[0].
  // Cells are pushed row by row, so (x, y) ends up at Data[x + y * Width].
  StageData s;
  s.Height = static_cast<int>(rows.size());
  s.Width = static_cast<int>(rows[0].size());
  int coils = 0;
  for (int y = 0; y < s.Height; ++y)
    for (int x = 0; x < s.Width; ++x) {
      StageData::CellData c;
      switch (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) {
        // Open and closed coils are the same cell type and differ only in isActive.
        case 'o': c.Type = StageData::CellType::Coil; c.isActive = true; break;
        case 'C': c.Type = StageData::CellType::Coil; break;
        case 'L': c.Type = StageData::CellType::CoilLocked; break;
        case '#': c.Type = StageData::CellType::Wall; break;
        // The Value of a tube is the number it shows, 3 unless a test changes it.
        case 'T': c.Type = StageData::CellType::Tube; c.Value = 3; break;
        default: break;
      }
      // Column 2 of row 1 gets (2 + 1) % 4 = 3. Locked coils get no Value here: their colour is
      // drawn from the list.
      if (c.Type == StageData::CellType::Coil) c.Value = (x + y) % 4;
      // Locked coils count too, as each of them takes a draw from the colour list. Tubes add
      // nothing to it.
      if (c.Type == StageData::CellType::Coil || c.Type == StageData::CellType::CoilLocked) ++coils;
      s.Data.push_back(c);
    }
  for (int i = 0; i < coils; ++i) s.RandomCoils += (i ? ", 1" : "1");
  return s;
}

class BoardTest : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    GameArt::RegisterAll();
    // Eight entries in each table, so colours 0 to 7 are valid indices. The red part of the
    // outline grows by 0.1 per colour, which lets a test tell which entry was used.
    for (int i = 0; i < 8; ++i) {
      host.CoilActiveMaterials.push_back(engine::Material::Create("open" + std::to_string(i)));
      host.CoilUnactiveMaterials.push_back(engine::Material::Create("closed" + std::to_string(i)));
      host.outlineInactiveColors.push_back(engine::Color{0.1f * static_cast<float>(i), 0.2f, 0.3f, 1});
    }
    host.wallsMaterials = {engine::Material::Create("wall0", engine::Color{0.8f, 0.4f, 0.3f, 1}),
                           engine::Material::Create("wall1")};
    // Both instances point at members of this fixture, so they hold for the length of one test.
    // They are set before the builder is made and any board is built.
    BoardHost::instance = &host;
    DeckLink::instance = &deck;
    parent = Node::Create("Boards");
    builder = Node::Create("LevelController")->Add<LevelController>();
    BoardTemplates::Configure(*builder, {0, 0, 0});
    builder->ObjectParent = parent;
    builder->gameController = &host;
  }

  // Builds, then lets the frame end so removed tiles leave the child order.
  Node* Build(const StageData& stage, bool disableRandom = true) {
    Node* b = builder->initializingTiles(stage, disableRandom);
    engine::Loop::Step();
    return b;
  }
  // Children are in row-major order, so (2, 1) on a board 5 wide is child 7. `w` has to be the
  // width of the board itself, and the order holds only after the step in Build has dropped
  // removed tiles.
  Node* Cell(Node* b, int x, int y, int w) { return b->child(x + y * w); }
  TilesController* Tile(Node* b, int x, int y, int w) { return Cell(b, x, y, w)->Get<TilesController>(); }
  // What stands on a cell is its child 1. An empty cell has no such child and gives null, and so
  // does a child without a Coil, such as a wall or a tube.
  Coil* CoilAt(Node* b, int x, int y, int w) {
    Node* c = Cell(b, x, y, w);
    return c->childCount() > 1 ? c->child(1)->Get<Coil>() : nullptr;
  }
  // The board as rows: 'o' open coil, 'C' closed coil, 'M' left, ':' flooded, '.' empty,
  // 'L' still locked, '#' wall, 'T' tube.
  std::vector<std::string> Picture(Node* b, int w, int h) {
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
      std::string row;
      for (int x = 0; x < w; ++x) {
        Node* c = Cell(b, x, y, w);
        const std::string& tag = c->tag();
        // The tag alone does not tell an open coil from a closed one, so the tile's isActive
        // decides. For the other letters the tag is enough.
        if (tag == "Coil") row += Tile(b, x, y, w)->isActive ? 'o' : 'C';
        else if (tag == "CoilMove") row += 'M';
        else if (tag == "isCheck") row += ':';
        else if (tag == "Empty") row += '.';
        else if (tag == "CoilLocked") row += 'L';
        else if (tag == "Wall") row += '#';
        else if (tag == "Tube") row += 'T';
        else row += '?';
      }
      rows.push_back(row);
    }
    return rows;
  }

  BoardTables host;
  FakeDeck deck;
  Node* parent = nullptr;
  LevelController* builder = nullptr;
};

TEST_F(BoardTest, LaysOutCellsRowMajorWithTagsNamesAndCentredColumns) {
  StageData s = Stage({"oC#.T", "L.C#o"});
  Node* b = Build(s);
  ASSERT_EQ(b->childCount(), 10);
  const char* tags[10] = {"Coil", "Coil", "Wall", "Empty", "Tube", "CoilLocked", "Empty", "Coil", "Wall", "Coil"};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 5; ++x) {
      Node* c = Cell(b, x, y, 5);
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ(c->tag(), tags[x + y * 5]);
      // Names are the column and then the row with nothing between: column 3 of row 1 is "31".
      // Walls are the exception and share one name.
      EXPECT_EQ(c->name(), c->tag() == "Wall" ? "Wall" : std::to_string(x) + std::to_string(y));
      engine::Vec3 p = c->transform().localPosition();
      // Five columns are centred on 0, from -2 to 2, and rows go towards negative z.
      EXPECT_FLOAT_EQ(p.x, static_cast<float>(x) - 2.0f);
      EXPECT_FLOAT_EQ(p.z, static_cast<float>(-y));
    }
  // Empty cells lose their collider and controller; walls are not tiles at all.
  EXPECT_EQ(Tile(b, 3, 0, 5), nullptr);
  EXPECT_EQ(Cell(b, 2, 0, 5)->Get<Wall>() != nullptr, true);
  // Two coils in the first row and three in the second, the locked one included.
  EXPECT_EQ(GlobalValues::coilCount, 5);
  EXPECT_EQ(CoilAt(b, 0, 0, 5)->node()->name(), "0");  // DisableRandom: (x + y) % 4
  EXPECT_EQ(CoilAt(b, 2, 1, 5)->node()->name(), "3");
  EXPECT_EQ(Cell(b, 0, 1, 5)->child(1)->name(), "1");  // locked coils draw from the list
  EXPECT_TRUE(Tile(b, 0, 0, 5)->isActive);
  EXPECT_FALSE(Tile(b, 1, 0, 5)->isActive);
  EXPECT_TRUE(Tile(b, 4, 0, 5)->isFree == false && Tile(b, 1, 1, 5) == nullptr);

  // An even width centres between columns.
  Node* b4 = Build(Stage({"oooo"}));
  // Four columns run from -1.5 to 1.5, so none stands at 0.
  for (int x = 0; x < 4; ++x) EXPECT_FLOAT_EQ(Cell(b4, x, 0, 4)->transform().localPosition().x, x - 1.5f);
}

TEST_F(BoardTest, RandomColoursFollowTheSharedGeneratorAsTheCheckerReplaysThem) {
  StageData s = Stage({"oCL", "CoC", "LCo"});
  s.RandomCoils = "0, 0, 1, 1, 2, 2, 3, 3, 5";
  engine::Random::Seed(77);
  Node* b = Build(s, false);
  // The same seed is set again so that DrawColors sees the numbers the builder saw. Both must draw
  // in the same order and equally often: one extra call to the generator in either would shift the
  // colours that follow.
  engine::Random::Seed(77);
  auto draw = s.DrawColors(false, [](int a, int c) { return engine::Random::Range(a, c); });
  for (int i = 0; i < 9; ++i) EXPECT_EQ(b->child(i)->child(1)->name(), std::to_string(draw.cell[static_cast<std::size_t>(i)]));

  // Each draw removes its colour once: three coils from "2, 2, 2" are all colour 2.
  StageData three = Stage({"ooo"});
  three.RandomCoils = "2, 2, 2";
  Node* t = Build(three, false);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(CoilAt(t, x, 0, 3)->id, 2);

  // Too few colours: the coil falls back to colour 0 with a warning, never a crash.
  engine::LogCapture log;
  StageData shortList = Stage({"oo"});
  // One colour for two coils: the first takes the 4 and leaves nothing for the second.
  shortList.RandomCoils = "4";
  Node* sh = Build(shortList, false);
  EXPECT_EQ(CoilAt(sh, 1, 0, 2)->id, 0);
  EXPECT_TRUE(log.Contains("short"));
}

TEST_F(BoardTest, TapsAreIgnoredWhilePausedWhileABoosterRunsAndOnFreeCells) {
  // Each case moves one flag away from its normal value: the pause is set, or isPerkLoaded is
  // false, which here means that a booster is running.
  struct Case { const char* name; bool pause; bool perkLoaded; } cases[] = {
      {"paused", true, true}, {"booster running", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* b = Build(Stage({"oC"}));
    GlobalValues::isGamePause = c.pause;
    PerksController::isPerkLoaded = c.perkLoaded;
    Tile(b, 0, 0, 2)->OnTap();
    EXPECT_EQ(Cell(b, 0, 0, 2)->tag(), "Coil");
    EXPECT_TRUE(Tile(b, 0, 0, 2)->isActive);
    EXPECT_TRUE(deck.ids.empty());
    // The flags are static, so they are put back before the next board is built and tapped.
    GlobalValues::isGamePause = false;
    PerksController::isPerkLoaded = true;
  }
  // A tube is a free-less obstacle: its tap changes nothing either.
  Node* b = Build(Stage({"To"}));
  Tile(b, 0, 0, 2)->OnTap();
  EXPECT_EQ(Cell(b, 0, 0, 2)->tag(), "Tube");
  EXPECT_TRUE(deck.ids.empty());
}

TEST_F(BoardTest, AClosedCoilShakesAndStays) {
  Node* b = Build(Stage({"Co"}));
  Coil* coil = CoilAt(b, 0, 0, 2);
  Tile(b, 0, 0, 2)->OnTap();
  EXPECT_EQ(coil->lastClip(), "Coil Cant Move");
  // The shake is a tween on the coil's own transform. Half a second later it has ended and the
  // angle is back at 0, so a refused tap leaves no tilt behind.
  EXPECT_TRUE(engine::IsTweening(&coil->transform()));
  EXPECT_EQ(Cell(b, 0, 0, 2)->tag(), "Coil");
  EXPECT_FALSE(Tile(b, 0, 0, 2)->isActive);
  EXPECT_TRUE(deck.ids.empty());
  EXPECT_EQ(GlobalValues::coilCount, 2);
  engine::Loop::StepSeconds(0.5f);
  EXPECT_FALSE(engine::IsTweening(&coil->transform()));
  EXPECT_NEAR(coil->transform().localAngles().z, 0, 0.01f);
}

// The flood table, played through the game's tiles and through the level checker's solver
// (game/levelgen/StageSolver), which holds the same board rules in a second place.
struct FloodCase {
  // One row of the table: the name goes into the failure trace, `board` uses the letters of Stage,
  // and `taps` are (column, row) pairs made in order. `after` uses the letters of Picture.
  const char* name;
  std::vector<std::string> board;
  std::vector<std::pair<int, int>> taps;
  std::vector<std::string> after;  // ':' a cell the flood passed (the game marks it)
};

// Built once and shared by the game's test and the solver's, so a case added here is checked under
// both sets of rules.
const std::vector<FloodCase>& FloodTable() {
  // In the second case the coil at (0, 0) leaves. Its neighbour (0, 1) opens, and the flood runs
  // through (1, 0), (2, 0) and (2, 1), opening (3, 0) and (3, 1) on its border. The bottom coils
  // stay closed: (0, 2) and (1, 2) touch only coils and walls, and (3, 2) lies below a coil that
  // has merely opened. Opening a coil does not carry the flood on.
  static const std::vector<FloodCase> cases = {
      {"four closed neighbours", {".C.", "CoC", ".C."}, {{1, 1}}, {".o.", "oMo", ".o."}},
      {"walls stop the region",
       {"o..C", "C#.C", "CC#C"}, {{0, 0}}, {"M::o", "o#:o", "CC#C"}},
      {"a winding region reaches every border",
       {"o.C", "C.C", "C.."}, {{0, 0}}, {"M:o", "o:o", "o::"}},
      {"tubes and vacated cells stop it, locks open",
       {"oo.L", "T.CC"}, {{1, 0}, {0, 0}}, {"MM:o", "T:oC"}},
      {"a flooded region does not pass twice",
       {"o.C", "o#C"}, {{0, 0}, {0, 1}}, {"M:o", "M#C"}},
  };
  return cases;
}

TEST_F(BoardTest, AnOpenCoilLeavesAndFloodsThroughEmptyCells) {
  for (const FloodCase& c : FloodTable()) {
    SCOPED_TRACE(c.name);
    int w = static_cast<int>(c.board[0].size()), h = static_cast<int>(c.board.size());
    Node* b = Build(Stage(c.board));
    int coils = GlobalValues::coilCount;
    // The same deck serves each case, so the ids of the last one have to go first.
    deck.ids.clear();
    for (auto [x, y] : c.taps) Tile(b, x, y, w)->OnTap();
    engine::Loop::StepSeconds(1);  // unlocks finish
    EXPECT_EQ(Picture(b, w, h), c.after);
    EXPECT_EQ(deck.ids.size(), c.taps.size());
    // Only departures lower the count. Coils and locks that the flood opens are still to be
    // cleared and stay in it.
    EXPECT_EQ(GlobalValues::coilCount, coils - static_cast<int>(c.taps.size()));
  }
}

// The solver's rules on the same table: a coil may leave while open; a departure opens what
// StageSolver::OpenedBy names (its four neighbours and every coil bordering an empty region
// next to it; a locked coil reached becomes an open coil). The solver has no flooded marks:
// ':' reads as '.'.
TEST(BoardRules, TheFloodTableHoldsUnderTheSolversRules) {
  for (const FloodCase& c : FloodTable()) {
    SCOPED_TRACE(c.name);
    const StageData stage = Stage(c.board);
    const int w = stage.Width;
    StageSolver solver(stage);
    // A coil that has left keeps its `open` flag, so `left` is kept apart and is asked first, both
    // in the check below and when drawing the rows.
    std::vector<bool> open(stage.Data.size(), false), left(stage.Data.size(), false);
    for (std::size_t i = 0; i < stage.Data.size(); ++i)
      open[i] = stage.Data[i].Type == StageData::CellType::Coil && stage.Data[i].isActive;
    for (auto [x, y] : c.taps) {
      const int cell = x + y * w;
      // Guards the table itself: a tap on a coil that is closed, or has already left, would be
      // refused in the game.
      ASSERT_TRUE(open[static_cast<std::size_t>(cell)] && !left[static_cast<std::size_t>(cell)])
          << "(" << x << ", " << y << ") is not an open coil";
      left[static_cast<std::size_t>(cell)] = true;
      // The stage data does not change, so a locked coil that was reached is known as open by this
      // flag alone.
      for (int o : solver.OpenedBy(cell)) open[static_cast<std::size_t>(o)] = true;
    }
    std::vector<std::string> rows, want;
    for (int y = 0; y < stage.Height; ++y) {
      std::string row;
      for (int x = 0; x < w; ++x) {
        const auto i = static_cast<std::size_t>(x + y * w);
        switch (stage.Data[i].Type) {
          case StageData::CellType::Coil:
          case StageData::CellType::CoilLocked:
            // The order of the questions matters: left before open, and open before the type, so
            // that an opened lock reads 'o' and not 'L'.
            row += left[i] ? 'M' : open[i] ? 'o' : stage.Data[i].Type == StageData::CellType::Coil ? 'C' : 'L';
            break;
          case StageData::CellType::Wall: row += '#'; break;
          case StageData::CellType::Tube: row += 'T'; break;
          case StageData::CellType::Empty: row += '.'; break;
        }
      }
      rows.push_back(row);
      std::string flat = c.after[static_cast<std::size_t>(y)];
      // Changes the expected row and not the solver's, so the table can keep the game's marks.
      std::replace(flat.begin(), flat.end(), ':', '.');
      want.push_back(flat);
    }
    EXPECT_EQ(rows, want);
  }
}

TEST_F(BoardTest, TheFloodRecordsWhatItOpenedInOrderAndUndoReversesIt) {
  Node* b = Build(Stage({".C.", "CoC", ".C."}));
  TilesController* origin = Tile(b, 1, 1, 3);
  origin->OnTap();
  std::vector<std::string> names;
  for (auto& r : origin->ActiveObj) names.push_back(r->name());
  // The names are column and row, so the order is left, right, above, below the tapped tile at (1,
  // 1).
  EXPECT_EQ(names, (std::vector<std::string>{"01", "21", "10", "12"}));

  Node* b2 = Build(Stage({"o..C", "C#.C", "CC#C"}));
  Tile(b2, 0, 0, 4)->OnTap();
  // The coil is still found on its tile after leaving. Winding it back closes what it had opened,
  // turns the flooded cells empty again and leaves the coil open, and the picture shows this
  // without a frame in between.
  CoilAt(b2, 0, 0, 4)->CoilWind();
  EXPECT_EQ(Picture(b2, 4, 3), (std::vector<std::string>{"o..C", "C#.C", "CC#C"}));
}

TEST_F(BoardTest, ClosedAndOpenLooks) {
  Node* b = Build(Stage({"oC"}));
  // At (1, 0) the colour is (1 + 0) % 4 = 1, hence index 1 in the material and outline tables
  // below.
  Coil* closed = CoilAt(b, 1, 0, 2);
  EXPECT_EQ(closed->coilMEsh->baseMaterial(), host.CoilUnactiveMaterials[1]);
  EXPECT_EQ(closed->_outLine0->color(), host.outlineInactiveColors[1]);
  EXPECT_FALSE(closed->_Spool->shown());
  engine::Vec3 squash = closed->node()->child(0)->transform().localScale();
  // A closed coil is flattened to 0.7 of its height. The material changes at once when it opens,
  // but the height is checked after 0.6 seconds, when the flex is over.
  EXPECT_FLOAT_EQ(squash.y, 0.7f);
  EXPECT_EQ(closed->clipCount("Coil Flex"), 0);

  Tile(b, 0, 0, 2)->OnTap();  // opens its neighbour
  EXPECT_EQ(closed->coilMEsh->baseMaterial(), host.CoilActiveMaterials[1]);
  EXPECT_TRUE(closed->_Spool->shown());
  EXPECT_EQ(closed->clipCount("Coil Flex"), 1);
  closed->SetPorperties(true, false);  // already open: no second flex
  EXPECT_EQ(closed->clipCount("Coil Flex"), 1);
  engine::Loop::StepSeconds(0.6f);
  EXPECT_NEAR(closed->node()->child(0)->transform().localScale().y, 1, 1e-3f);
  EXPECT_EQ(closed->_outLine0->color(), (engine::Color{0, 0, 0, 1}));
}

TEST_F(BoardTest, AnUnlockedCoilTakesTheLockColourAndLocksShakeOnlyUntilThen) {
  StageData s = Stage({"oL"});
  s.RandomCoils = "1, 6";  // the open coil has its Value; the lock draws the 6... or the 1
  engine::Random::Seed(3);
  Node* b = Build(s);
  CoilLock* lock = Cell(b, 1, 0, 2)->child(1)->Get<CoilLock>();
  // Read from the lock and not assumed, so the test holds whichever of the two list entries was
  // drawn.
  int colour = lock->id;
  Tile(b, 1, 0, 2)->OnTap();
  EXPECT_EQ(lock->cantMoveCount(), 1);
  Tile(b, 0, 0, 2)->OnTap();
  // IsUnlock is set at once, but the cell keeps its CoilLocked tag until the unlocking has played.
  // Taps in between must neither shake the lock nor send a coil.
  EXPECT_TRUE(lock->IsUnlock);
  Tile(b, 1, 0, 2)->OnTap();  // unlocking: nothing
  EXPECT_EQ(lock->cantMoveCount(), 1);
  EXPECT_EQ(Cell(b, 1, 0, 2)->tag(), "CoilLocked");
  engine::Loop::StepSeconds(0.5f);
  Node* cell = Cell(b, 1, 0, 2);
  EXPECT_EQ(cell->tag(), "Coil");
  // Child 1 is now a coil in the place of the lock, so it is fetched again; `lock` is not used
  // from here on.
  Coil* c = cell->child(1)->Get<Coil>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->id, colour);
  EXPECT_EQ(cell->child(1)->name(), std::to_string(colour));
  EXPECT_TRUE(c->_isActive);
  Tile(b, 1, 0, 2)->OnTap();
  EXPECT_EQ(deck.ids.back(), colour);
}

// A tap the deck has no room for (the game unpaused over a full deck) changes nothing: the coil
// stays open on its tile, nothing floods, no spool leaves for the deck, the coil only shakes.
TEST_F(BoardTest, ATapTheDeckHasNoRoomForLeavesTheBoardAsItWas) {
  StageData s = Stage({"oooooooo", "CCCCCCCC"});
  // Replaces the Value given by Stage, which repeats after four columns, with one colour per
  // column.
  for (int x = 0; x < 8; ++x) s.Data[static_cast<std::size_t>(x)].Value = x;  // seven colours, no merge
  Node* b = Build(s);
  for (int x = 0; x < 7; ++x) Tile(b, x, 0, 8)->OnTap();
  ASSERT_EQ(deck.ids.size(), 7u);
  // Taken after seven departures, so it already holds the seven 'M' cells and the coils they
  // opened below. The eighth tap has to leave exactly this picture.
  const std::vector<std::string> before = Picture(b, 8, 2);
  const int coils = GlobalValues::coilCount;
  Tile(b, 7, 0, 8)->OnTap();
  EXPECT_EQ(Picture(b, 8, 2), before);
  EXPECT_EQ(deck.ids.size(), 7u);
  EXPECT_EQ(GlobalValues::coilCount, coils);
  EXPECT_FALSE(CoilAt(b, 7, 0, 8)->isPlaced);
  EXPECT_EQ(CoilAt(b, 7, 0, 8)->lastClip(), "Coil Cant Move");
}

TEST_F(BoardTest, TubesTargetTheCellTheyFaceAndWallsTurnAndGlow) {
  // (2, 3) of a 6-column stage facing Up: index 14.
  std::vector<std::string> rows(5, "......");
  // Column 2 of row 3 is index 2 + 3 * 6 = 20. One row up is 20 - 6 = 14, the cell (2, 2) expected
  // as the target.
  rows[3][2] = 'T';
  StageData s = Stage(rows);
  s.Data[2 + 3 * 6].Value = 5;
  engine::LogCapture log;
  Node* b = Build(s);
  Tube* tube = Cell(b, 2, 3, 6)->child(1)->Get<Tube>();
  EXPECT_EQ(tube->_countText->text(), "5");
  EXPECT_EQ(tube->_targetCell.get(), Cell(b, 2, 2, 6));
  EXPECT_TRUE(log.Contains("Cell : 14", engine::LogLevel::Info));
  // The tube is drawn with the second wall material, while the outline of its number takes the
  // colour of the first.
  EXPECT_EQ(tube->meshRenderer->baseMaterials()[0], host.wallsMaterials[1]);
  EXPECT_EQ(tube->_countText->outlineColor(), host.wallsMaterials[0]->color());

  // Facing out of the grid, or down into cells not built yet: no target, no failure.
  StageData edge = Stage({"T.", "T."});
  // The tube at Data[2] stands in column 0 of row 1. Its index minus one is 1, a real cell at the
  // end of the row above, so a null target shows that the column is checked and not just the
  // index.
  edge.Data[0].Direction = StageData::Direction::Left;
  edge.Data[2].Direction = StageData::Direction::Left;
  Node* e = Build(edge);
  EXPECT_EQ(Cell(e, 0, 1, 2)->child(1)->Get<Tube>()->_targetCell.get(), nullptr);
  StageData down = Stage({"T", "."});
  down.Data[0].Direction = StageData::Direction::Down;
  Node* d = Build(down);
  EXPECT_EQ(Cell(d, 0, 0, 1)->child(1)->Get<Tube>()->_targetCell.get(), nullptr);

  StageData w = Stage({"#"});
  w.Data[0].Direction = StageData::Direction::Left;
  w.Data[0].Value = 2;
  Node* wb = Build(w);
  auto* wall = wb->child(0)->Get<Wall>();
  Node* body = wall->_wall.get();
  EXPECT_TRUE(body->shown());
  // Direction picks the angle and Value the mesh: Left is entry 3 of Angles, and a Value of 2
  // gives WallMesh[2].
  EXPECT_NEAR(body->transform().localAngles().y, wall->Angles[3].y, 0.01f);
  auto* display = body->Get<engine::MeshDisplay>();
  EXPECT_EQ(display->mesh(), wall->WallMesh[2]);
  EXPECT_TRUE(display->ownMaterials()[0]->emission());
  EXPECT_FALSE(host.wallsMaterials[0]->emission());  // the shared one stays as it was
}

TEST_F(BoardTest, TheSlideReplacesThePreviousBoardAndTheHintFollowsTheStage) {
  Node* panel = Node::Create("HintPanel");
  // The hint needs a parent, because it is the panel around the text that is shown and hidden.
  builder->tutorialTxt = Node::CreateWith<engine::BoxTransform>("Hint", panel)->Add<engine::Text>();
  StageData first = Stage({"oo"});
  first.Tutorial = "Tap an open coil to send it to the deck.";
  host.curStage = 0;
  // Calls the builder without the step in Build, so the times below count from the start of the
  // slide.
  Node* b0 = builder->initializingTiles(first, true);
  EXPECT_TRUE(panel->shown());
  EXPECT_EQ(builder->tutorialTxt->text(), first.Tutorial);
  engine::Loop::StepSeconds(1.2f);
  EXPECT_FALSE(b0->IsDestroying());  // stage 0 destroys nothing
  EXPECT_NEAR(b0->transform().localPosition().x, -35, 1e-3f);

  // From stage 1 on, the slide removes the board before it.
  host.curStage = 1;
  StageData second = Stage({"ooo"});
  // A hint of nothing but spaces counts as none and hides the panel.
  second.Tutorial = "  ";
  // The Ref turns false once its node is gone, which the plain pointer b0 could not tell.
  engine::Ref<Node> old(b0);
  Node* b1 = builder->initializingTiles(second, true);
  EXPECT_FALSE(panel->shown());
  // The old board has to last while it is still sliding: it is there after 0.9 seconds and gone by
  // 1.2.
  engine::Loop::StepSeconds(0.9f);
  EXPECT_TRUE(old);
  engine::Loop::StepSeconds(0.3f);
  EXPECT_FALSE(old);
  EXPECT_EQ(parent->childCount(), 1);
  EXPECT_NEAR(b1->transform().localPosition().x, -35, 1e-3f);
  builder->OnComplete();
  EXPECT_FALSE(panel->shown());
}

TEST_F(BoardTest, ATapThroughTheTiltedMainCameraReachesTheTile) {
  // Input and pointer state is global, so it is cleared before the test and again after it, when
  // the input is uninstalled as well.
  engine::Input::Reset();
  engine::PointerSystem::Reset();
  engine::Input::Install();
  Node* camNode = Node::Create("Main Camera");
  camNode->SetTag(engine::Camera::kPrimaryTag);
  auto* cam = camNode->Add<engine::Camera>();
  loom::BoardView::Apply(*cam, {0, 0, -1});
  Node* b = Build(Stage({"oCo", "CCC", "ooo"}));
  // Half a unit above the middle of the cell, turned into a screen point by the same camera, so
  // the tap goes through the whole way from the screen to the tile.
  engine::Vec3 top = Cell(b, 1, 1, 3)->transform().PointToWorld({0, 0.5f, 0});
  engine::Vec3 p = cam->ToScreen(top);
  engine::Input::InjectTap({p.x, p.y});
  // The injected tap is handled during the step, so the coil is looked at only afterwards.
  engine::Loop::Step();
  EXPECT_EQ(CoilAt(b, 1, 1, 3)->lastClip(), "Coil Cant Move");  // the middle one is closed
  top = Cell(b, 1, 2, 3)->transform().PointToWorld({0, 0.5f, 0});
  p = cam->ToScreen(top);
  engine::Input::InjectTap({p.x, p.y});
  engine::Loop::Step();
  EXPECT_EQ(Cell(b, 1, 2, 3)->tag(), "CoilMove");
  // The middle coil lies next to the one that left, so it is open now.
  EXPECT_TRUE(Tile(b, 1, 1, 3)->isActive);
  engine::Input::Uninstall();
  engine::Input::Reset();
  engine::PointerSystem::Reset();
}

TEST_F(BoardTest, AShuffledCoilTakesTheLookOfTheTileItLandsOn) {
  Node* b = Build(Stage({"oC"}));
  Coil* open = CoilAt(b, 0, 0, 2);
  Coil* closed = CoilAt(b, 1, 0, 2);
  // Each coil is given the other's cell first, and both then move. SetParentRef names the goal and
  // CoilMoveAnim carries the coil there, so it has to be set before the move starts.
  open->SetParentRef(Cell(b, 1, 0, 2));
  closed->SetParentRef(Cell(b, 0, 0, 2));
  open->CoilMoveAnim();
  closed->CoilMoveAnim();
  engine::Loop::StepSeconds(1.1f);
  EXPECT_EQ(open->node()->parent(), Cell(b, 1, 0, 2));
  EXPECT_FALSE(open->_isActive);
  // The coil keeps its own colour, 0, and takes only the closed look from its new tile.
  EXPECT_EQ(open->coilMEsh->baseMaterial(), host.CoilUnactiveMaterials[0]);
  EXPECT_TRUE(closed->_isActive);
  EXPECT_NEAR(open->transform().localPosition().x, 0, 1e-4f);
}

TEST_F(BoardTest, AnExtraRowSlotTakesOneTapASecond) {
  Node* row = Node::Create("ExtraRow");
  Node::Create("Slot0", row)->Add<ExtraCoil>();
  // The second slot in the row, so the deck is asked for index 1.
  ExtraCoil* slot = Node::Create("Slot1", row)->Add<ExtraCoil>();
  slot->OnTap();
  EXPECT_TRUE(deck.backs.empty());  // the extra row is empty
  GlobalValues::isExtraSpaceBtnCheck = true;
  slot->OnTap();
  // Falls within the same second as the tap before, so the deck hears of one tap only.
  slot->OnTap();
  EXPECT_EQ(deck.backs, (std::vector<int>{1}));
  // Just over a second, after which the slot takes a tap again.
  engine::Loop::StepSeconds(1.05f);
  slot->OnTap();
  EXPECT_EQ(deck.backs, (std::vector<int>{1, 1}));
}

}  // namespace
