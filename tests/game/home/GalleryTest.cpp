// The gallery: what each frame shows from the stored progress, the date a win writes, the
// pictures painted only near the view, and the titles file's faults.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/BoxTransform.h"
#include "engine/services/Moment.h"
#include "engine/store/Store.h"
#include "game/home/GalleryPanel.h"
#include "game/home/LevelTitles.h"
#include "game/home/Sharing.h"
#include "game/i18n/Languages.h"
#include "game/i18n/Localization.h"
#include "game/level/GameController.h"
#include "game/level/LevelOutcomes.h"
#include "game/shell/ChallengeRun.h"
#include "tests/game/home/HomeFixture.h"

namespace loomtest {
namespace {

using namespace loom;
using engine::Loop;
using engine::Store;

// OpenGallery shows the panel and hands back its one instance, which the tests check for null
// before use.
class GalleryTest : public HomeFixture {
 protected:
  static GalleryPanel* OpenGallery() {
    Show(PanelType::Gallery);
    return GalleryPanel::instance;
  }
};

TEST_F(GalleryTest, FramesShowFinishedPicturesWithTitleAndDateAndTheRestAsNumbers) {
  ColdStart(8);
  // The day is stored as one number of year, month and day, so 20270104 is shown as 04/01/2027.
  Store::Get().WriteInt("wovenOn_3", 20270104);
  Store::Get().WriteInt("wovenOn_12", 20270105);    // won ahead of the path (a challenge)
  // Month 13 and day 40: the picture still counts as finished, but the date is left empty and a
  // warning names the key.
  Store::Get().WriteInt("wovenOn_5", 20271340);     // no such day
  // Solved as a challenge without a stored day, so level 14 is finished but undated.
  Store::Get().WriteInt(ChallengeRun::ProgressKey(ChallengeSection::NightMare, 14), 10000);
  // A list of only two titles, so that levels 2, 5 and 14 show the fallback "Level" and number.
  const LevelTitles titles = LevelTitles::Parse("3\tGoldfish\n12\tRocket\n", "titles");
  struct Case {
    int level;
    bool finished;
    const char* title;
    const char* date;
    const char* number;
  };
  const Case cases[] = {
      {3, true, "Goldfish", "04/01/2027", ""},   // below the stored level, dated
      {2, true, "Level 2", "", ""},              // woven before dates were kept; no title
      {5, true, "Level 5", "", ""},              // a damaged date shows none
      {12, true, "Rocket", "05/01/2027", ""},    // won, ahead of the stored level
      {14, true, "Level 14", "", ""},            // a solved challenge
      {8, false, "", "", "8"},                   // the level in play is still to come
      {30, false, "", "", "30"},
  };
  // Must be in place before the contents are read, because the warning about the damaged date is
  // logged while reading.
  engine::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const GalleryPanel::FrameContent got = GalleryPanel::ContentOf(c.level, titles);
    EXPECT_EQ(got.finished, c.finished);
    EXPECT_EQ(got.title, c.title);
    EXPECT_EQ(got.date, c.date);
    EXPECT_EQ(got.number, c.number);
  }
  EXPECT_TRUE(log.Contains("wovenOn_5", engine::LogLevel::Warning));

  // The language changes the title and also the form of the date, from strokes to points. English
  // is set again before the panel is opened, as the checks below expect English texts.
  Localization::Instance()->SetLanguage(Languages::German);
  const GalleryPanel::FrameContent german = GalleryPanel::ContentOf(3, LevelTitles::Shipped());
  EXPECT_EQ(german.title, "Goldfisch");
  EXPECT_EQ(german.date, "04.01.2027");
  Localization::Instance()->SetLanguage(Languages::English);

  // The panel's frames carry the same, one per shipped level.
  GalleryPanel* gallery = OpenGallery();
  ASSERT_NE(gallery, nullptr);
  EXPECT_EQ(GenericUI::CurrentIndex(), static_cast<int>(PanelType::Gallery));
  ASSERT_EQ(static_cast<int>(gallery->frames.size()), GlobalValues::totalLevels);
  // Frames count from 0 and levels from 1, so index 2 is level 3 and index 7 is level 8.
  const GalleryPanel::Frame& third = gallery->frames[2];
  EXPECT_EQ(third.title->text(), "Goldfish");
  EXPECT_EQ(third.date->text(), "04/01/2027");
  EXPECT_FALSE(third.numberBadge->shown());
  const GalleryPanel::Frame& eighth = gallery->frames[7];
  // A frame still to come swaps title for number: the title's node is hidden and the badge shows
  // the 8.
  EXPECT_FALSE(eighth.title->node()->shown());
  EXPECT_TRUE(eighth.numberBadge->shown());
  EXPECT_EQ(eighth.number->text(), "8");
}

TEST_F(GalleryTest, AWinWritesTheDayOnceAndAReplayKeepsIt) {
  ColdStart(1);  // level 1 opens the level
  for (int i = 0; i < 600 && !GameController::instance; ++i) Loop::Step();
  ASSERT_NE(GameController::instance, nullptr);
  EXPECT_FALSE(LevelOutcomes::WovenOn(1));
  // Half a minute before midnight, where a shift of the clock to another time zone or a rounding
  // up could write the wrong day.
  engine::Moment::SetClock([] { return *engine::Moment::FromParts(2027, 1, 4, 23, 59, 30); });
  // Raising the event stands in for playing the level to its end; whatever listens to it writes
  // the day.
  GameController::levelWon.Raise(10);
  EXPECT_EQ(Store::Get().ReadInt("wovenOn_1", 0), 20270104);
  engine::Moment::SetClock([] { return *engine::Moment::FromParts(2027, 2, 9, 10); });
  // The same win again on 9 February must leave 4 January in the store.
  GameController::levelWon.Raise(10);
  EXPECT_EQ(Store::Get().ReadInt("wovenOn_1", 0), 20270104) << "the first weave's day stays";
  // The clock is shared by the whole process, so the fixed time is taken out again before other
  // tests run.
  engine::Moment::SetClock({});
}

TEST_F(GalleryTest, OnlyFramesNearTheViewArePaintedAndPaintingKeepsToItsBudget) {
  ColdStart(2);
  GenericUI::showPanel(PanelType::Gallery);
  Loop::Step();
  GalleryPanel* gallery = GalleryPanel::instance;
  ASSERT_NE(gallery, nullptr);
  // After a single step no more than one frame's share of pictures may be done, however many are
  // in view.
  EXPECT_LE(gallery->paintedCount(), gallery->paintsPerFrame) << "a few pictures a frame";
  // Long enough for the painting, a few at a time, to work through all the rows near the view.
  Loop::StepSeconds(0.8f);
  const auto [first, last] = gallery->NearRows();
  EXPECT_EQ(first, 0);
  // Rows count from 0, so with two columns and a last row of 4 the levels 1 to 10 are near.
  const int near = (last + 1) * gallery->columns;
  // If every level were near, the check that far frames stay unpainted would prove nothing.
  ASSERT_LT(near, GlobalValues::totalLevels) << "the list must reach past the view";
  for (const GalleryPanel::Frame& f : gallery->frames) {
    SCOPED_TRACE(f.level);
    // A negative look means not painted yet. The check goes both ways: near frames must be painted
    // and the others must not.
    EXPECT_EQ(f.paintedLook >= 0, f.level <= near);
  }
  // At stored level 2 the first picture is finished and shown whole, while the second is in play
  // and only a silhouette.
  EXPECT_EQ(gallery->frames[0].paintedLook, static_cast<int>(PictureLook::Whole));
  EXPECT_EQ(gallery->frames[1].paintedLook, static_cast<int>(PictureLook::Silhouette));

  // Scrolled to the end, the last frames are painted in their turn.
  gallery->scroll->SetScrollY(0);
  Loop::StepSeconds(0.5f);
  EXPECT_GE(gallery->frames.back().paintedLook, 0);
  EXPECT_FALSE(gallery->frames.back().title->node()->shown());

  // A level won since is painted whole at the next showing.
  Hide(PanelType::Gallery);
  // Changed while the panel is hidden: level 2 now lies below the stored level, so its silhouette
  // is out of date and must be replaced, not kept as already painted.
  GlobalValues::SetLevel(3);
  // Back to the top, so that the second frame is near the view again when the panel shows.
  gallery->scroll->SetScrollY(1);
  Show(PanelType::Gallery);
  EXPECT_EQ(gallery->frames[1].paintedLook, static_cast<int>(PictureLook::Whole));
}

TEST_F(GalleryTest, AFinishedPictureOpensLargeAndShares) {
  ColdStart(4);
  Store::Get().WriteInt("wovenOn_2", 20270104);
  GalleryPanel* gallery = OpenGallery();
  ASSERT_NE(gallery, nullptr);
  // The argument is a level, not an index into the frames; 4 is the stored level itself and so not
  // finished.
  gallery->OpenPicture(4);  // still to come: nothing opens
  EXPECT_FALSE(gallery->viewer->shown());
  gallery->OpenPicture(2);
  EXPECT_TRUE(gallery->viewer->shown());
  EXPECT_EQ(gallery->viewerTitle->text(), "Cherries");
  EXPECT_EQ(gallery->viewerDate->text(), "Woven on 04/01/2027");
  EXPECT_FALSE(gallery->scroll->node()->shown()) << "the grid does not peek round the view";
  gallery->ShareViewed();
  // Sharing leaves its picture as a file in the sharing folder, under the name the sharing object
  // holds.
  EXPECT_TRUE(std::filesystem::exists(Sharing::Folder() / gallery->sharing->ScreenshotName));
  gallery->ClosePicture();
  EXPECT_FALSE(gallery->viewer->shown());
  // The grid was hidden for the large view and has to come back on closing, or the gallery would
  // be left empty.
  EXPECT_TRUE(gallery->scroll->node()->shown());
}

// The home screen's Gallery pill stands clear of the settings button, the title, the coins and
// the privacy control on every screen and in the longest and widest scripts, and a finger on
// it opens the gallery.
TEST_F(GalleryTest, TheGalleryButtonStandsClearOfItsNeighboursEverywhere) {
  struct Device {
    int width, height;
    engine::Rect safe;  // empty: the whole screen
  };
  // The notched phone keeps 66 pixels free at the bottom and 138 at the top: 66 + 2136 + 138 =
  // 2340.
  const Device devices[] = {{540, 960, {}}, {1080, 1920, {}}, {1080, 2340, {0, 66, 1080, 2136}}, {1536, 2048, {}}};
  // A missing node gives an empty rectangle, which overlaps nothing; the check for a width above 0
  // further down keeps that from passing as clear.
  auto bounds = [](const char* name) {
    engine::Node* n = engine::FindNode(name);
    return n ? n->transformAs<engine::BoxTransform>()->ScreenBounds() : engine::Rect{};
  };
  // Strict comparisons, so boxes that only share an edge do not overlap: 0 to 100 and 100 to 200
  // stand clear.
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.top() && b.y < a.top();
  };
  for (const Device& d : devices)
    for (Languages language : {Languages::English, Languages::German, Languages::Russian,
                               Languages::Arabic, Languages::Japanese}) {
      const std::string what = std::to_string(d.width) + "x" + std::to_string(d.height) + " " +
                               std::string(LanguageName(language));
      // The framework sets up once for the whole test, so each of the 20 pairs of device and
      // language gets its fresh game here by hand. The screen is sized before the start, so that
      // the home screen is built for it.
      TearDown();
      SetUp();
      engine::Screen::SetSize(d.width, d.height);
      if (d.safe.width > 0) engine::Screen::SetSafeArea(d.safe);
      ColdStart(8);
      Localization::Instance()->SetLanguage(language);
      // The privacy control depends on this flag; it is turned on and the screen updated so that
      // there is a button to keep clear of.
      GenericUI::showPrivacySettings = true;
      GenericUI::instance->updateSceneUI();
      Loop::StepSeconds(0.2f);
      const engine::Rect button = bounds("GalleryButton");
      const engine::Rect screen{0, 0, static_cast<float>(d.width), static_cast<float>(d.height)};
      EXPECT_TRUE(button.x >= screen.x && button.right() <= screen.right() && button.y >= screen.y &&
                  button.top() <= screen.top()) << what;
      for (const char* other : {"SettingsButton", "Title", "CoinLabel", "PrivacySettingsButton"}) {
        ASSERT_GT(bounds(other).width, 0) << what << ": no " << other;
        EXPECT_FALSE(overlap(button, bounds(other))) << what << ": over " << other;
      }
      // A tap through the input system and not a direct call, so anything lying over the middle of
      // the button would stop it.
      engine::Input::InjectTap({button.x + button.width / 2, button.y + button.height / 2});
      Loop::StepSeconds(0.8f);
      EXPECT_EQ(GenericUI::CurrentIndex(), static_cast<int>(PanelType::Gallery)) << what;
    }
}

TEST(LevelTitlesTest, BadLinesAreNamedAndSkipped) {
  engine::LogCapture log;
  // Line by line: a remark, a good title, a space where the tab belongs, a level that is no
  // number, an empty title, level 1 a second time, a blank line, and a good title with a Windows
  // line end.
  const LevelTitles t = LevelTitles::Parse(
      "# titles\n1\tApple\n2 Cherries\nx\tGoldfish\n4\t\n1\tPear\n\n5\tCat\r\n", "level-titles.txt");
  EXPECT_EQ(t.count(), 2);
  // The first title given for a level stays; the later "Pear" is refused with a warning.
  EXPECT_EQ(t.English(1), "Apple");
  // The carriage return before the line break must not end up in the title.
  EXPECT_EQ(t.English(5), "Cat");
  EXPECT_EQ(t.English(2), "");
  for (const char* where : {"level-titles.txt:3", "level-titles.txt:4", "level-titles.txt:5",
                            "level-titles.txt:6"})
    EXPECT_TRUE(log.Contains(where, engine::LogLevel::Warning)) << where;
  // Exactly the four faulty lines warn; the remark and the blank line are passed over in silence.
  EXPECT_EQ(log.Count("level-titles.txt:", engine::LogLevel::Warning), 4);
}

}  // namespace
}  // namespace loomtest
