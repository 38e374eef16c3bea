/*
 * Drives the live Localization component, and the LocalizeText labels that follow it, over a
 * three-line table written in the fixture, so results do not depend on the shipped translations. A
 * choice made with SetLanguage goes to the store under "currentLanguage" and raises
 * OnLanguageUpdated, after which labels built earlier show the new language. Each test starts with
 * the table loaded and one event already counted, so later counts are measured from one. Where a
 * test writes the store directly, the next lookup has to notice the changed value.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"
#include "game/i18n/LocalizeText.h"
#include "game/i18n/Localization.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

class LocalizationTest : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    raised = 0;
    // Subscribed before the component exists, so the event raised by its first load is counted
    // too; subscribing later would leave raised at 0 where the first test expects 1.
    sub = Localization::OnLanguageUpdated().Subscribe([this] { ++raised; });
    auto* node = engine::Node::Create("loc");
    // The scope stays open to the end of SetUp, so csvFile is set before the component starts up
    // and loads it.
    engine::ConstructionScope scope;
    loc = node->Add<Localization>();
    loc->csvFile = "Key,English,French\nLevel {0},Level {0},Niveau {0}\nPlay,Play,Jouer\n";
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed before the base class tears down and the
    // fixture goes away.
    Localization::OnLanguageUpdated().Unsubscribe(sub);
    GameFixture::TearDown();
  }
  // Builds a label under a parent node. A non-null image asks for a picture on the parent, which
  // is where picture mode finds it, and hands it back to the caller. Text and mode are both set
  // while the scope is open, so LocalizeText starts with its key and mode in place.
  engine::Text* MakeText(const char* authored, LocalizationMode mode, engine::Image** image) {
    engine::Node* parent = engine::Node::CreateWith<engine::BoxTransform>("parent");
    if (image) *image = parent->Add<engine::Image>();
    engine::Node* n = engine::Node::CreateWith<engine::BoxTransform>("label", parent);
    engine::ConstructionScope scope;
    auto* t = n->Add<engine::Text>();
    t->SetText(authored);
    n->Add<LocalizeText>()->mode = mode;
    return t;
  }
  Localization* loc = nullptr;
  int raised = 0;
  engine::Event<>::Id sub = 0;
};

TEST_F(LocalizationTest, LoadsRaisesAndLooksUpInTheStoredLanguage) {
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Localization::Instance(), loc);
  EXPECT_EQ(loc->translation("Level {0}", {12}), "Level 12");
  loc->SetLanguage(Localization::Languages::French);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(engine::Store::Get().ReadString("currentLanguage"), "French");
  EXPECT_EQ(loc->translation("Level {0}", {12}), "Niveau 12");
  // Without arguments the placeholder is left as it stands and does not count as a mismatch.
  EXPECT_EQ(loc->translation("Level {0}"), "Niveau {0}");
}

TEST_F(LocalizationTest, AStoredLanguageThatIsNoneReadsEnglishAndIsRepairedOnce) {
  struct Case {
    const char* text;  // null: the number 4 (the settings list's index of French)
    const char* shown;
  };
  const Case cases[] = {{"Klingon", "'Klingon'"},
                        {"", "''"},
                        {"french", "'french'"},
                        {nullptr, "4"}};
  // Each case overwrites the value repaired by the case before it. The lower-case "french" shows
  // that names match by exact case, and the number that a value of the wrong type is handled like
  // an unknown name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.text) engine::Store::Get().WriteString("currentLanguage", c.text);
    else engine::Store::Get().WriteInt("currentLanguage", 4);
    engine::LogCapture log;
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    // A second read after the repair: it finds "English" in the store, so the warning count below
    // stays at one.
    EXPECT_EQ(loc->translation("Level {0}", {12}), "Level 12");
    EXPECT_EQ(engine::Store::Get().ReadString("currentLanguage"), "English");
    EXPECT_EQ(log.Count(std::string("stored language ") + c.shown +
                            " is not a known language; repaired to English",
                        engine::LogLevel::Warning),
              1);
  }
}

TEST_F(LocalizationTest, ALanguageWithoutAColumnShowsTheEnglishTextsWithOneWarning) {
  loc->SetLanguage(Localization::Languages::German);
  // Capture starts after the language is set, so the one warning counted comes from the lookups;
  // the label and the direct call both miss the column, yet only the first reports it.
  engine::LogCapture log;
  engine::Text* t = MakeText("Play", LocalizationMode::FromTextToText, nullptr);
  EXPECT_EQ(t->text(), "Play");
  EXPECT_EQ(loc->translation("Level {0}", {4}), "Level 4");
  EXPECT_EQ(log.Count("no column for language 'German'", engine::LogLevel::Warning), 1);
  EXPECT_EQ(engine::Store::Get().ReadString("currentLanguage"), "German");  // a valid choice
}

TEST_F(LocalizationTest, ChoosingTheCurrentLanguageRaisesAndStoresNothing) {
  loc->SetLanguage(Localization::Languages::English);
  // English is already current because nothing is stored, so the count stays at the one event from
  // loading and no key is written.
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(engine::Store::Get().Has("currentLanguage"));
}

TEST_F(LocalizationTest, TextModeTranslatesAndFollowsLanguageChanges) {
  engine::Text* t = MakeText("Play", LocalizationMode::FromTextToText, nullptr);
  EXPECT_EQ(t->text(), "Play");
  loc->SetLanguage(Localization::Languages::French);
  EXPECT_EQ(t->text(), "Jouer");
  // Going back works only because the label keeps its authored "Play" as the key. Looking up the
  // shown "Jouer" would find no row and give the missing marker.
  loc->SetLanguage(Localization::Languages::English);
  EXPECT_EQ(t->text(), "Play");
}

// Every text on screen draws the language's digits, not only the numbers a translation filled.
TEST_F(LocalizationTest, TheLanguageChoosesTheDigitsEveryTextDraws) {
  EXPECT_EQ(engine::Text::digitZero(), U'0');
  // The fixture's table has no Arabic column, so the digits follow the chosen language and not the
  // texts that were loaded.
  loc->SetLanguage(Localization::Languages::Arabic);
  EXPECT_EQ(engine::Text::digitZero(), U'\u0660');
  loc->SetLanguage(Localization::Languages::French);
  EXPECT_EQ(engine::Text::digitZero(), U'0');
}

TEST_F(LocalizationTest, TextModeShowsTheMarkerOfAMissingRow) {
  loc->SetLanguage(Localization::Languages::French);
  engine::Text* t = MakeText("Unknown words", LocalizationMode::FromTextToText, nullptr);
  EXPECT_EQ(t->text(), "[MISSING:Unknown words]");
}

TEST_F(LocalizationTest, PictureModeShowsThePictureInEnglishAndTextOtherwise) {
  engine::Image* image = nullptr;
  engine::Text* t = MakeText("Play", LocalizationMode::FromImageToText, &image);
  // Exactly one of the two is enabled at a time: the picture in English, the text in another
  // language. The switch happens on the language event, without rebuilding the label.
  EXPECT_TRUE(image->enabled());
  EXPECT_FALSE(t->enabled());
  loc->SetLanguage(Localization::Languages::French);
  EXPECT_FALSE(image->enabled());
  EXPECT_TRUE(t->enabled());
  EXPECT_EQ(t->text(), "Jouer");
}

TEST_F(LocalizationTest, PictureModeWithoutAPictureStaysUninitialised) {
  engine::LogCapture cap;
  // This node has no parent and no Image, so picture mode has nothing to switch. The component
  // logs that and stays uninitialised instead of failing.
  engine::Node* n = engine::Node::CreateWith<engine::BoxTransform>("lonely");
  LocalizeText* lt = nullptr;
  {
    engine::ConstructionScope scope;
    n->Add<engine::Text>()->SetText("Play");
    lt = n->Add<LocalizeText>();
    lt->mode = LocalizationMode::FromImageToText;
  }
  EXPECT_FALSE(lt->isInitialized());
  EXPECT_TRUE(cap.Contains("No Image component found for FromImageToText mode"));
}

}  // namespace
