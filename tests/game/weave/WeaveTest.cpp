#include <cmath>
#include <set>

#include "WeaveFixture.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace loom;
using loomtest::kBlank;

namespace {

class WeaveTest : public loomtest::WeaveFixture {};

const Color kRed{0.85f, 0.2f, 0.2f, 1};
const Color kBlue{0.2f, 0.4f, 0.9f, 1};

struct PaceCase {
  int loop;
  float delay;
  float coilSpeed;
  bool sequenced;
};

TEST(ColorGridPace, FollowsTheShare) {
  const PaceCase cases[] = {
      {1, 0.2f, 2.0f, false},          {10, 0.02f, 2.0f, false},
      {30, 0.35f / 30, 1.8f, false},   {49, (0.2f + 0.3f * 39 / 40) / 49, 1.61f, false},
      {50, 0.01f, 1.5f, true},         {175, 0.0065f, 1.6f, true},
      {300, 0.003f, 1.7f, true},       {1000, 0.003f, 1.7f, true},
  };
  for (const auto& c : cases) {
    ColorGridPace pace = ColorGridPaceFor(c.loop);
    EXPECT_NEAR(pace.delay, c.delay, 1e-5f) << c.loop;
    EXPECT_NEAR(pace.coilSpeed, c.coilSpeed, 1e-5f) << c.loop;
    EXPECT_EQ(pace.sequenced, c.sequenced) << c.loop;
  }
}

// Ten pixels, three triples: 3, 3 and 4, from the front of the list, in ascending order.
TEST_F(WeaveTest, TriplesShareTheColourEvenly) {
  MakePicture(32);
  SetColor(0, 5, 10, 3, kRed);
  const int expected[] = {3, 3, 4};
  int first = 5;
  for (int share : expected) {
    int before = host.stagePixelCount;
    int done = 0;
    Weave(0, [&] { ++done; });
    Loop::StepSeconds(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(host.stagePixelCount - before, share);
    for (int p = first; p < first + share; ++p) EXPECT_EQ(PixelColor(p), kRed) << p;
    first += share;
  }
  EXPECT_TRUE(host.pixelsIndex[0].empty());
  EXPECT_EQ(host.colorPairCount[0], 0);
  EXPECT_EQ(ColoredCount(kRed), 10);
}

// Below 50 the first pixel is coloured at once, then one per delay; the callback follows the
// last one, once.
TEST_F(WeaveTest, SmallShareWeavesOneAfterTheOther) {
  MakePicture(32);
  SetColor(0, 0, 5, 1, kRed);  // delay 0.2 / 5 = 0.04 s
  int done = 0;
  Weave(0, [&] { ++done; });
  EXPECT_EQ(host.coilSpeed, 2.0f);  // set before the deck reads it
  EXPECT_EQ(host.stagePixelCount, 1);
  EXPECT_EQ(PixelColor(0), kRed);
  EXPECT_EQ(PixelColor(1), kBlank);
  Vec3 pop = host.baseParent->child(0)->transform().localScale();
  EXPECT_EQ(pop, Vec3::One() * 2);

  std::vector<int> counts;
  for (int i = 0; i < 5; ++i) {
    Loop::Step(0.04f);
    counts.push_back(host.stagePixelCount);
  }
  EXPECT_EQ(counts, (std::vector<int>{2, 3, 4, 5, 5}));
  EXPECT_EQ(done, 0);  // the last pixel's pause, then the frame that sees it done
  Loop::Step(0.04f);
  EXPECT_EQ(done, 1);
  Loop::StepSeconds(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(host.setCalls, 5);
  for (int p = 0; p < 5; ++p)
    EXPECT_EQ(host.baseParent->child(p)->transform().localScale(), Vec3::One()) << p;
}

// From 50 on a tween sequence drives the pixels, several in one frame.
TEST_F(WeaveTest, LargeShareWeavesSeveralPixelsAFrame) {
  MakePicture(320);
  SetColor(0, 0, 300, 1, kBlue);  // delay 0.003 s
  int done = 0;
  Weave(0, [&] { ++done; });
  EXPECT_EQ(host.coilSpeed, 1.7f);
  EXPECT_EQ(host.stagePixelCount, 0);  // the sequence starts on the next frame
  Loop::Step(0.05f);
  int afterOne = host.stagePixelCount;
  EXPECT_GE(afterOne, 15);
  EXPECT_LE(afterOne, 18);
  Loop::StepSeconds(2, 0.05f);
  EXPECT_EQ(host.stagePixelCount, 300);
  EXPECT_EQ(host.setCalls, 300);
  EXPECT_EQ(ColoredCount(kBlue), 300);
  EXPECT_EQ(done, 1);
}

// Every share weaves exactly its pixels, each once, whatever its pace and the frame rate: a
// 50-pixel share weaves 50 (a sequence step just past a frame's time once ran twice).
TEST_F(WeaveTest, EveryShareWeavesExactlyItsPixels) {
  struct Case {
    int share;
    float frame;
  };
  for (Case c : {Case{49, 1.0f / 60}, Case{50, 1.0f / 60}, Case{51, 1.0f / 60}, Case{60, 1.0f / 60},
                 Case{100, 1.0f / 60}, Case{300, 1.0f / 60}, Case{50, 1.0f / 30}, Case{50, 0.05f},
                 Case{150, 1.0f / 30}}) {
    SCOPED_TRACE(::testing::Message() << c.share << " pixels at " << c.frame << " s a frame");
    TearDown();
    SetUp();
    host = loomtest::FakeController{};
    MakePicture(c.share);
    SetColor(0, 0, c.share, 1, kBlue);
    host.totalStagePixels = c.share;
    int done = 0;
    Weave(0, [&] { ++done; });
    Loop::StepSeconds(3, c.frame);
    EXPECT_EQ(host.stagePixelCount, c.share);
    EXPECT_EQ(host.setCalls, c.share);
    EXPECT_EQ(host.stageCompletions, 1);
    EXPECT_EQ(ColoredCount(kBlue), c.share);
    EXPECT_EQ(done, 1);
  }
}

// Two colours merging in quick succession interleave; every pixel counts once and the stage
// total is reached once.
TEST_F(WeaveTest, ConcurrentWeavesReachTheStageTotalOnce) {
  MakePicture(96);
  SetColor(0, 0, 30, 1, kRed);
  SetColor(1, 30, 66, 1, kBlue);
  host.totalStagePixels = 96;
  int done = 0;
  Weave(0, [&] { ++done; });
  Loop::Step(0.02f);
  Weave(1, [&] { ++done; });
  Loop::Step(0.02f);
  EXPECT_GT(host.stagePixelCount, 2);
  EXPECT_LT(host.stagePixelCount, 96);
  Loop::StepSeconds(2);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(host.setCalls, 96);
  EXPECT_EQ(host.stageCompletions, 1);
  EXPECT_EQ(ColoredCount(kRed), 30);
  EXPECT_EQ(ColoredCount(kBlue), 66);
}

// A share of one: the thread starts at the coil, runs to the pixel as a point, and hides
// half a second later.
TEST_F(WeaveTest, ShareOfOneRunsTheThreadAndHidesIt) {
  MakePicture(32);
  SetColor(0, 7, 1, 1, kRed);
  int done = 0;
  Weave(0, [&] { ++done; });
  Rope* rope = ropes->ropePool[0].get();
  ASSERT_TRUE(rope->node()->shown());
  Vec3 pixel = host.baseParent->child(7)->transform().position();
  EXPECT_EQ(rope->currentTarget, pixel);
  EXPECT_EQ(rope->fixedStart, pixel);
  EXPECT_EQ(rope->ropeMat->color(), kRed);
  EXPECT_TRUE(rope->IsCallPending("DeactiveRope"));
  Loop::StepFrames(4, 0.05f);  // the share's one pause of 0.2 s
  EXPECT_EQ(done, 0);
  Loop::Step(0.01f);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(rope->node()->shown());
  Loop::StepSeconds(0.35f, 0.05f);
  EXPECT_FALSE(rope->node()->shown());
}

// Data outside the level rules or a wrong colour: nothing is sewn, the merge still finishes.
TEST_F(WeaveTest, NothingToWeaveStillCompletes) {
  struct Case {
    int color, pixels, triples;
    const char* log;
  } cases[] = {
      {0, 5, 0, "has no pixels"},  // no triple counted: no division by zero
      {0, 2, 3, "has no pixels"},  // fewer pixels than triples
      {4, 5, 1, "not a colour"},
      {-1, 5, 1, "not a colour"},
  };
  MakePicture(32);
  for (const auto& c : cases) {
    host.pixelsIndex.clear();
    host.colorPairCount.clear();
    host.colors.clear();
    host.coilSpeed = 1;
    SetColor(0, 0, c.pixels, c.triples, kRed);
    LogCapture log;
    int done = 0;
    Weave(c.color, [&] { ++done; });
    EXPECT_EQ(host.coilSpeed, 2.0f);
    EXPECT_EQ(done, 0);  // never from inside the start
    Loop::StepFrames(3);
    EXPECT_EQ(done, 1) << c.color << " " << c.pixels << " " << c.triples;
    EXPECT_EQ(host.stagePixelCount, 0);
    EXPECT_TRUE(log.Contains(c.log));
    EXPECT_GE(host.colorPairCount[0], 0);
  }
}

// A pool with no free rope: the picture is still sewn and counted.
TEST_F(WeaveTest, ExhaustedPoolSewsWithoutThread) {
  MakePicture(32);
  SetColor(0, 0, 4, 1, kRed);
  for (auto& r : ropes->ropePool) r->node()->SetShown(true);
  LogCapture log;
  int done = 0;
  Weave(0, [&] { ++done; });
  Loop::StepSeconds(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ColoredCount(kRed), 4);
  EXPECT_TRUE(log.Contains("no free rope", LogLevel::Warning));
}

// A weave cut short by its owner's hiding gives its thread back to the pool.
TEST_F(WeaveTest, WeaveCutShortReturnsItsThread) {
  MakePicture(32);
  SetColor(0, 0, 10, 1, kRed);
  Weave(0);
  Loop::StepFrames(2, 0.02f);
  Rope* rope = ropes->ropePool[0].get();
  ASSERT_TRUE(rope->node()->shown());
  owner->node()->SetShown(false);
  EXPECT_FALSE(rope->node()->shown());
  EXPECT_EQ(ropes->GetAvailableRope(), rope);
}

// A missing pixel object still counts, so the stage can end.
TEST_F(WeaveTest, MissingPixelObjectStillCounts) {
  MakePicture(3);
  SetColor(0, 1, 4, 1, kRed);  // pixels 3 and 4 have no object
  host.totalStagePixels = 4;
  LogCapture log;
  Weave(0);
  Loop::StepSeconds(1);
  EXPECT_EQ(host.stageCompletions, 1);
  EXPECT_EQ(log.Count("no pixel object"), 1);
  Loop::StepSeconds(1);
  EXPECT_FALSE(ropes->ropePool[0]->node()->shown());
}

}  // namespace
