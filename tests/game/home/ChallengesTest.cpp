/*
 * Checks the challenge panel (its lock, its cells and a run from tap to win) and the rating offer
 * with its ways to the store. The tests start the game at a chosen level, write progress or flags
 * into the shared store, and then read the widgets back. Progress goes into the store before the
 * panel opens, and the loop is stepped by hand so that panels and scene changes can finish. The
 * rating tests look at the links the browser was asked to open and at the captured log.
 */
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/FakePackageQuery.h"
#include "engine/services/FakeReview.h"
#include "engine/store/Store.h"
#include "game/shell/ChallengeRun.h"
#include "game/home/ChallengesHandler.h"
#include "game/home/FeaturesHandler.h"
#include "game/level/GameController.h"
#include "game/leveldata/LevelAssets.h"
#include "game/ui/gameplay/GamePlayUI.h"
#include "tests/game/home/HomeFixture.h"

namespace loomtest {
namespace {

using namespace loom;
using engine::Loop;

class ChallengesTest : public HomeFixture {
 protected:
  // The features handler holds the challenge feature under a more general type; the cast is
  // unchecked, so it relies on that slot holding a ChallengesHandler.
  static ChallengesHandler* Handler() {
    return static_cast<ChallengesHandler*>(FeaturesHandler::instance->featureChallenge.get());
  }
  static CellChallengePanel* Cell(engine::BoxTransform* content, int i) {
    return content->child(i)->node()->Get<CellChallengePanel>();
  }
  // The differences of the three channels are summed, so two channels one step of 255 off (2/255)
  // still match, while a total of 4/255 does not. Alpha is not compared.
  static bool Near(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 3 / 255.f;
  }
};

TEST_F(ChallengesTest, NoSignBeforeTheUnlockAndALockedVisitExploresNothing) {
  ColdStart(3);
  ChallengesHandler* h = Handler();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->featureUnlockAt, 17);
  // Level 3 is below the unlock at 17, so the sign must stay away whether or not the feature is
  // marked as explored.
  for (bool explored : {false, true}) {
    ChallengesHandler::SetisChallengeFeatureExplored(explored);
    EXPECT_FALSE(h->isSomethingAvailable()) << explored;
  }
  // The loop above leaves the flag true; without this reset the check that a locked visit does not
  // set it would fail.
  ChallengesHandler::SetisChallengeFeatureExplored(false);
  GenericUI::showPanel(PanelType::Challenge);
  Loop::StepSeconds(0.6f);
  EXPECT_TRUE(h->panelLockObj->shown());
  EXPECT_FALSE(ChallengesHandler::isChallengeFeatureExplored());
  h->nightmareCellClicked(0);  // under the lock a tap plays nothing
  EXPECT_FALSE(ChallengeRun::Active());

  // The sign follows both the level and the flag: reaching 17 raises it, and the first unlocked
  // visit sets the flag and so clears it again.
  GlobalValues::SetLevel(17);
  EXPECT_TRUE(h->isSomethingAvailable());
  h->onFeaturePanelEnable();
  EXPECT_FALSE(h->panelLockObj->shown());
  EXPECT_TRUE(ChallengesHandler::isChallengeFeatureExplored());
  EXPECT_FALSE(h->isSomethingAvailable());
}

TEST_F(ChallengesTest, CellsShowTheirOwnLevelsProgress) {
  ColdStart(20);
  ChallengesHandler* h = Handler();
  struct Case { float fraction; std::string text; };
  // 99.9 % is the near miss: only a full 1 turns the text into "Replay".
  const Case cases[] = {{0, "0.00 %"}, {0.5f, "50.00 %"}, {0.999f, "99.90 %"}, {1, "Replay"}};
  for (int i = 0; i < 4; ++i) {
    const int level = ChallengesHandler::LevelOrderNightMare[static_cast<std::size_t>(i)];
    // Progress is stored in ten-thousandths, so 0.999 becomes 9990 and reads back as 99.90 %. The
    // added 0.5 rounds to the nearest, since the cast alone would cut off a product that falls
    // just short of a whole number.
    engine::Store::Get().WriteInt(ChallengeRun::ProgressKey(ChallengeSection::NightMare, level),
                                  static_cast<int>(cases[i].fraction * 10000 + 0.5f));
  }
  GenericUI::showPanel(PanelType::Challenge);
  Loop::StepSeconds(0.6f);
  for (int i = 0; i < 4; ++i) {
    CellChallengePanel* cell = Cell(h->contentNightmare.get(), i);
    EXPECT_FLOAT_EQ(cell->fillBarImg->fillAmount(), cases[i].fraction) << i;
    EXPECT_EQ(cell->fillBarTxt->text(), cases[i].text) << i;
    EXPECT_TRUE(cell->fillBar->shown());
    EXPECT_FALSE(cell->lockIcon->shown());
  }
  // The extreme section is untouched by the nightmare progress.
  EXPECT_EQ(Cell(h->contentExtreme.get(), 0)->fillBarTxt->text(), "0.00 %");
}

// Each cell names its level and shows its picture once won, its silhouette until then: the
// subject in one shade, the background (the colour of the picture's edge) in another.
TEST_F(ChallengesTest, CellsShowTheirLevelItsPictureOrSilhouetteAndItsProgress) {
  ColdStart(20);
  ChallengesHandler* h = Handler();
  struct Case { int cell, level, stored; std::string text; bool won; };
  // Cell is the place in the extreme list and level is what that place must hold, so cell 7 shows
  // level 28. Only the stored 10000 counts as won; 5000 and 2500 are a half and a quarter.
  const Case cases[] = {{0, 6, 10000, "Replay", true}, {1, 9, 5000, "50.00 %", false},
                        {2, 13, 0, "0.00 %", false}, {7, 28, 2500, "25.00 %", false}};
  for (const Case& c : cases)
    engine::Store::Get().WriteInt(ChallengeRun::ProgressKey(ChallengeSection::Extreme, c.level), c.stored);
  GenericUI::showPanel(PanelType::Challenge);
  Loop::StepSeconds(0.6f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    CellChallengePanel* cell = Cell(h->contentExtreme.get(), c.cell);
    ASSERT_EQ(ChallengesHandler::LevelOrderExtreme[static_cast<std::size_t>(c.cell)], c.level);
    EXPECT_EQ(cell->headingTxt->text(), "Level " + std::to_string(c.level));
    EXPECT_EQ(cell->fillBarTxt->text(), c.text);
    const engine::Sprite* shown = cell->lvlImage->sprite();
    ASSERT_NE(shown, nullptr);
    // The cell keeps both sprites, and comparing pointers tells which of the two it put on show.
    EXPECT_EQ(shown, (c.won ? cell->picture : cell->silhouette).get());
    auto level = LevelAssets::Load(c.level);
    const engine::Texture& texture = *shown->texture();
    ASSERT_EQ(texture.width(), LevelAssets::kRowWidth);
    ASSERT_EQ(texture.height(), static_cast<int>(level->texture_Data.size()) / LevelAssets::kRowWidth);
    // Near gives true or false, which adds 1 or 0 to these tallies.
    int subject = 0, ground = 0, same = 0;
    for (int y = 0; y < texture.height(); ++y)
      for (int x = 0; x < texture.width(); ++x) {
        const engine::Color drawn = texture.PixelAt(x, y);
        // PixelColor gives an index into the level's palette. Both sides are read at the same x
        // and y, so a picture drawn upside down would not match.
        const engine::Color own = level->texture_Colors[static_cast<std::size_t>(level->PixelColor(x, y))];
        if (c.won) {
          same += Near(drawn, own);
        } else {
          subject += Near(drawn, engine::Color::Hex(ChallengesHandler::kSilhouette));
          ground += Near(drawn, engine::Color::Hex(ChallengesHandler::kSilhouetteGround));
        }
      }
    const int pixels = texture.width() * texture.height();
    if (c.won) {
      EXPECT_EQ(same, pixels) << "the whole picture, every pixel its own colour";
    } else {
      // The two tallies add up to the whole picture only if every pixel is one of the two shades
      // and none is close to both.
      EXPECT_EQ(subject + ground, pixels) << "a silhouette shows none of the picture's colours";
      // More than a twentieth each: of 1000 pixels, at least 51 must be subject and 51 ground, so
      // an image of a single shade fails.
      EXPECT_GT(subject, pixels / 20) << "the subject shows";
      EXPECT_GT(ground, pixels / 20) << "and stands out of its background";
    }
  }
}

TEST_F(ChallengesTest, AChallengePlaysItsLevelAndAWinKeepsTheStoredLevel) {
  ColdStart(20);
  ChallengesHandler* h = Handler();
  const int level = ChallengesHandler::LevelOrderExtreme[2];
  h->extremeCellClicked(2);
  // The scene changes over several frames; the loop stops as soon as it is there and gives up
  // after 600.
  for (int i = 0; i < 600 && SceneName() != "GamePlay"; ++i) Loop::Step();
  Loop::StepSeconds(0.5f);
  ASSERT_NE(GameController::instance, nullptr);
  EXPECT_EQ(GameController::instance->curLevel, level);
  ChallengeRun::RecordProgress(0.25f);
  ChallengeRun::RecordProgress(0.1f);  // the best is kept
  EXPECT_FLOAT_EQ(ChallengeRun::SolvedFraction(ChallengeSection::Extreme, level), 0.25f);
  // A full 1 marks the challenge as solved before the coins are claimed, as at a real win.
  ChallengeRun::RecordProgress(1);
  ASSERT_NE(GamePlayUI::instance, nullptr);
  GamePlayUI::instance->ClaimCoin();
  // The level played came from the challenge list, so the claim must leave the player's own level
  // at 20 and not move it on.
  EXPECT_EQ(GlobalValues::Level(), 20);
  EXPECT_FLOAT_EQ(ChallengeRun::SolvedFraction(ChallengeSection::Extreme, level), 1);
  // The way home starts after a delay, so that time is stepped first and then up to 600 frames for
  // the scene itself.
  Loop::StepSeconds(GamePlayUI::kGoHomeDelay + 0.2f);
  for (int i = 0; i < 600 && SceneName() != "Home"; ++i) Loop::Step();
  EXPECT_EQ(SceneName(), "Home");
  EXPECT_FALSE(ChallengeRun::Active());
}

class RatingTest : public HomeFixture {};

TEST_F(RatingTest, OfferedEveryFourthLevelEndUntilRated) {
  ColdStart(12);
  // 4, 8 and 12 bring the offer. 0 is also divisible by 4, hence the separate condition that the
  // count is above zero.
  for (int count : {0, 3, 4, 5, 8, 12}) {
    GlobalValues::sessionLevelCount = count;
    GenericUI::openRatePanel();
    EXPECT_EQ(GenericUI::CurrentIndex() == static_cast<int>(PanelType::Rate), count > 0 && count % 4 == 0)
        << count;
    // The panel must be gone before the next count, or after 4 the count of 5 would still find it
    // open and look like an offer.
    GenericUI::hideActivePanel();
    Loop::StepSeconds(1);
  }
  GlobalValues::sessionLevelCount = 8;
  GenericUI::openRatePanel();
  GenericUI::instance->RateUs();
  // Rating from the panel both stores the mark and opens the store page, once.
  EXPECT_EQ(engine::Store::Get().ReadInt("isRated", 0), 1);
  ASSERT_EQ(browser->opened.size(), 1u);
  EXPECT_EQ(browser->opened[0], engine::AppConfig::Get().StorePageUrl());
  Loop::StepSeconds(1);
  // The count is still 8, which brought the offer a moment ago, so only the stored rating can hold
  // it back now.
  GenericUI::openRatePanel();
  EXPECT_NE(GenericUI::CurrentIndex(), static_cast<int>(PanelType::Rate));
}

TEST_F(RatingTest, StoreLinkAndNativeRatingFallBack) {
  ColdStart(12);
  auto& packages = Installed<engine::FakePackageQuery>();
  // With no store app reported, the link is the web page; once one is listed, it becomes a market
  // link with the app's identifier.
  EXPECT_EQ(GenericUI::getRate(), engine::AppConfig::Get().StorePageUrl());
  EXPECT_NE(GenericUI::getRate().find("/store/apps/details?id="), std::string::npos);
  packages.list.names = {"com.google.market"};
  EXPECT_EQ(GenericUI::getRate(), "market://details?id=" + engine::AppConfig::Get().identifier);
  // The list names the package, but the query itself failed, so the package must count as absent.
  packages.list = {false, "denied", {"com.android.vending"}};
  EXPECT_FALSE(GenericUI::checkPackageAppIsPresent("com.android.vending"));

  auto& review = Installed<engine::FakeReview>();
  struct Case { bool requestOk, launchOk; int links; };
  // A failure of either step, the request or the launch, opens the store page once; when both
  // succeed no link is opened.
  for (Case c : {Case{true, true, 0}, Case{false, true, 1}, Case{true, false, 1}}) {
    browser->opened.clear();
    review.requestResult.ok = c.requestOk;
    review.launchResult = {c.launchOk, c.launchOk ? 0 : 7, ""};
    engine::LogCapture log;
    GenericUI::instance->ShowNativeRating();
    Loop::StepSeconds(0.2f);
    EXPECT_EQ(static_cast<int>(browser->opened.size()), c.links);
    EXPECT_EQ(log.Contains(GenericUI::kNativeRatingFailed), c.links > 0);
    // Only a launch that ran and failed has a code to report; a refused request logs the general
    // failure without it.
    EXPECT_EQ(log.Contains("error code 7"), !c.launchOk);
  }
  // None of the three native attempts marks the game as rated, unlike RateUs.
  EXPECT_FALSE(GlobalValues::isRated());
}

}  // namespace
}  // namespace loomtest
