/*
 * Tests the tools that compare the keys of the translation table with the texts the game shows.
 * The checker is driven in a fixed order: load a table, collect uses from the registered scenes or
 * from source text, then ask for a report that sets uses without a row against rows without a use.
 * The fixture registers one small scene, "Menu", whose labels leave one key without a row and one
 * row without a label. The last two tests load that scene and run the in-scene tools on it: one
 * attaches LocalizeText to labels, the other gathers texts on a key press.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/i18n/LocalizeText.h"
#include "game/home/Sharing.h"
#include "game/scenes/GameBoot.h"
#include "game/tools/SourceKeys.h"
#include "game/tools/GetKeysInScence.h"
#include "game/tools/TranslationKeyCheck.h"
#include "game/tools/assignScripts.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

constexpr const char* kTable =
    "Key,English,French\n"
    "Play,Play,Jouer\n"
    "\n"
    "Settings,Settings,Paramètres\n"
    "Old Button,Old Button,Ancien bouton\n"
    "Play [1],Play,Jouer\n";  // looked up with Play: never unused

class KeyToolTest : public loomtest::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Scenes::Register("Menu", [] {
      engine::Node* root = engine::Node::CreateWith<engine::BoxTransform>("Menu");
      root->Add<engine::Canvas>();
      // "Play" comes twice so that the tests can tell uses from distinct keys. The text doubles as
      // the node's name, which is where the "Quit" in the reported path "Menu/Quit" comes from.
      for (const char* t : {"Play", "Settings", "Play", "Quit"})
        engine::ui::Label(root, t, t, 40, engine::Color::White(), {0, 0}, {300, 60})
            ->node()
            ->Add<LocalizeText>();
      // A hidden panel's label counts too.
      engine::Node* panel = engine::ui::Rect("Panel", root, {0.5f, 0.5f}, {0, 0}, {10, 10});
      engine::ui::Label(panel, "Title", "Settings", 40, engine::Color::White(), {0, 0}, {1, 1})
          ->node()
          ->Add<LocalizeText>();
      panel->SetShown(false);
      // Without a LocalizeText this label is no key for the checker, yet the G tool still collects
      // its "1234".
      engine::ui::Label(root, "Score", "1234", 40, engine::Color::White(), {0, 0}, {1, 1});
    });
  }
};

TEST_F(KeyToolTest, FindsTheMissingKeyAndTheUnusedRow) {
  TranslationKeyCheck check;
  ASSERT_TRUE(check.LoadTable(kTable, "fixture.csv"));
  check.CollectAllScenes();
  const auto report = check.Check();
  ASSERT_EQ(report.missing.size(), 1u);
  EXPECT_EQ(report.missing[0].key, "Quit");
  // The place is the scene's name, then the node path starting at the scene's root.
  EXPECT_EQ(report.missing[0].where, "Menu: Menu/Quit");
  ASSERT_EQ(report.unused.size(), 1u);
  EXPECT_EQ(report.unused[0].key, "Old Button");
  EXPECT_EQ(report.unused[0].line, 5);  // the blank line still counts
  EXPECT_EQ(check.uses().at("Settings").size(), 2u);  // the hidden label included
  EXPECT_EQ(check.uses().count("1234"), 0u);          // plain texts are not keys
  EXPECT_FALSE(report.ok());
}

TEST_F(KeyToolTest, MalformedTablesAreNamedByFileAndLine) {
  struct Case {
    const char* table;
    const char* problem;
  };
  for (Case c : {Case{"", "bad.csv: the table is empty"},
                 Case{"Key,Notes\nPlay,x\n", "bad.csv line 1: the heading names no language"},
                 Case{"Key,English\nPlay,Play\n,Orphan\n", "bad.csv line 3: the row has an empty key"},
                 Case{"Key,English\nHi, there,Hi\n", "bad.csv line 2: key 'Hi' has 3 cells"},
                 Case{"Key,English\nPlay,Play\n\nPlay,Play\n", "bad.csv line 4: key 'Play' repeats line 2"},
                 Case{"Key,English\nPlay,Play\nWin {0} [1],Win {0}\n",
                      "bad.csv line 3: key 'Win {0} [1]' is the count-of-one text of 'Win {0}'"}}) {
    SCOPED_TRACE(c.table);
    TranslationKeyCheck check;
    check.LoadTable(c.table, "bad.csv");
    const auto report = check.Check();
    ASSERT_EQ(report.tableProblems.size(), 1u);
    // With a start position of 0, rfind can match only at the beginning, so this is a prefix test:
    // a message may say more after the expected words.
    EXPECT_EQ(report.tableProblems[0].rfind(c.problem, 0), 0u) << report.tableProblems[0];
    EXPECT_FALSE(report.ok());
  }
}

TEST_F(KeyToolTest, ShippedScenesAndCodeKeysAllHaveRows) {
  engine::AudioSettings audio;
  audio.driver = "dummy";
  engine::AudioDevice::Configure(audio);
  engine::Loop::Reset();
  GameBoot::RegisterScenes();
  auto table = engine::Resources::LoadText("translations", ".csv");
  ASSERT_TRUE(table);
  TranslationKeyCheck check;
  check.LoadTable(*table, "translations.csv");
  check.CollectAllScenes();
  // Scene and code uses add up in the same checker, so a row is unused only if neither source
  // mentions it. Leaving out either step would report good rows as unused.
  check.CollectCodeKeys();
  const auto report = check.Check();
  EXPECT_TRUE(report.ok()) << TranslationKeyCheck::Describe(report);
  EXPECT_TRUE(check.uses().count("Loading"));
  EXPECT_TRUE(check.uses().count("Not Enough Coins"));
  // Keys the code hands on before they are translated: a toast, the mission texts, the lock
  // texts, the share line.
  for (const char* key : {"Come Again Tomorrow", "Complete {0} levels", "Skip {0} levels",
                          "Spin Wheel unlocks at Level {0}", "Challenges unlock at Level {0}",
                          Sharing::kShareLine, Sharing::kSavedLine})
    EXPECT_TRUE(check.uses().count(key)) << key;
  // Read independently of the scanner: no literal handed to a translation call anywhere in the
  // game's sources is reported unused.
  std::set<std::string> unused;
  for (const auto& row : report.unused) unused.insert(row.key);
  // The second group takes a literal up to its closing quote and admits no backslash, so calls
  // whose literal holds an escape are passed over. For joined literals only the first piece is
  // seen. Both are harmless here, since a match is only checked against the unused rows.
  const std::regex call(R"re((Translate|translation|GetTranslation)\(\s*"([^"\\]*)")re");
  int calls = 0;
  const auto root = TranslationKeyCheck::DefaultSourceRoot();
  for (const auto& e : std::filesystem::recursive_directory_iterator(root / "game")) {
    if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    for (std::sregex_iterator m(body.begin(), body.end(), call), end; m != end; ++m, ++calls)
      EXPECT_FALSE(unused.count((*m)[2])) << (*m)[2] << " in " << e.path();
  }
  // Without a minimum of matches the loop above would pass even if the pattern or the folder
  // matched nothing.
  EXPECT_GT(calls, 10);
  engine::Loop::Reset();
  engine::AudioDevice::Close();
}

// The code's keys come from its text: literals of translation calls (joined, escaped, raw),
// names defined with a literal (in the file or once elsewhere), and literals that are rows of
// the table though handed on in a field; comments and plain texts never count.
TEST_F(KeyToolTest, CodeKeysAreReadFromTheSources) {
  const std::filesystem::path root = std::filesystem::path(::testing::TempDir()) / "keysrc";
  // Clears what an interrupted run may have left, since stray sources would add uses.
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "game" / "x");
  // The temporary stream closes at the end of its statement, so the file is complete before the
  // scan. The literal sits on the second line, and the use is reported there, at the definition,
  // not at the call in Use.cpp.
  std::ofstream(root / "game" / "x" / "Lines.h") << "constexpr const char* kLine =\n    \"Shared line\";\n";
  std::ofstream(root / "game" / "x" / "Use.cpp")
      << "#include \"game/x/Lines.h\"\n"
         "void F(Loc* loc, int n) {\n"
         "  Show(Localization::Translate(kLine));\n"
         "  Show(loc->translation(\"Direct \" \"{0}\", {n}));  // Translate(\"Commented\")\n"
         "  /* Translate(\"Also commented\") */ Mission m{'\"', \"Through a field\", 3};\n"
         "  Show(Localization::Translate(\"Say \\\"hi\\\"\"));\n"
         "  Show(Localization::Translate(R\"(Raw \"one\")\"));\n"
         "  const char* plain = \"Not a key\";\n"
         "  Show(Localization::Translate(\"No row\"));\n"
         "}\n";
  TranslationKeyCheck check;
  // "Through a field" has a row and "Not a key" has none; that alone decides which of the two bare
  // literals becomes a use. "Commented" and "Also commented" have rows so that a scanner reading
  // comments would wrongly mark them used.
  ASSERT_TRUE(check.LoadTable("Key,English\n"
                              "Shared line,a\nDirect {0},b\nThrough a field,c\nCommented,d\n"
                              "Also commented,e\nOld,g\n",
                              "src.csv"));
  ASSERT_TRUE(check.CollectCodeKeys(root));
  const auto report = check.Check();
  std::vector<KeyUse> missing;  // the shipped levels' hints are collected too: not these rows
  for (const auto& use : report.missing)
    if (use.where.rfind("code: ", 0) == 0) missing.push_back(use);
  ASSERT_EQ(missing.size(), 3u) << TranslationKeyCheck::Describe(report);
  EXPECT_EQ(missing[0].key, "Say \"hi\"");
  EXPECT_EQ(missing[1].key, "Raw \"one\"");
  EXPECT_EQ(missing[2].key, "No row");
  EXPECT_EQ(missing[2].where, "code: game/x/Use.cpp:9");
  EXPECT_EQ(check.uses().at("Shared line").front(), "code: game/x/Lines.h:2");
  EXPECT_TRUE(check.uses().count("Direct {0}"));
  EXPECT_TRUE(check.uses().count("Through a field"));
  EXPECT_EQ(check.uses().count("Not a key"), 0u);
  std::vector<std::string> unused;
  for (const auto& row : report.unused) unused.push_back(row.key);
  // Unused rows come in table order, so the vectors can be compared directly.
  EXPECT_EQ(unused, (std::vector<std::string>{"Commented", "Also commented", "Old"}));
  EXPECT_FALSE(check.CollectCodeKeys(root / "nothing here"));
  std::filesystem::remove_all(root);
}

TEST_F(KeyToolTest, AssignScriptGivesKeyLabelsALocalizeTextOnceAndKeepsExistingOnes) {
  engine::Scenes::LoadNow("Menu");
  engine::Node* plain = engine::Node::CreateWith<engine::BoxTransform>("Plain");
  plain->Add<engine::Canvas>();
  engine::Text* old = engine::ui::Label(plain, "Old", "Old Button", 40, engine::Color::White(),
                                        {0, 0}, {1, 1});
  engine::Text* other = engine::ui::Label(plain, "Other", "Not a key", 40,
                                          engine::Color::White(), {0, 0}, {1, 1});
  auto* tool = engine::Node::Create("Tools")->Add<assignScripts>();
  // The field takes the table's text itself, not a path.
  tool->csvFile = kTable;
  engine::Loop::Step();
  // The baseline holds the Menu labels that already have a LocalizeText. One more afterwards means
  // that only "Old Button" gained one and that no existing label was given a second.
  const auto existing = engine::FindAll<LocalizeText>(true);
  tool->assignScript();
  // The second call must change nothing, as the tool may be run again on a scene it has already
  // treated.
  tool->assignScript();
  EXPECT_EQ(old->node()->GetAll<LocalizeText>().size(), 1u);
  EXPECT_EQ(other->Get<LocalizeText>(), nullptr);
  EXPECT_EQ(engine::FindAll<LocalizeText>(true).size(), existing.size() + 1);
  EXPECT_EQ(tool->keys.front(), "Key");  // the heading's first cell is read as a key too
}

TEST_F(KeyToolTest, PressingGTwiceCollectsEachTextOnce) {
  engine::Scenes::LoadNow("Menu");
  auto* tool = engine::Node::Create("KeyTool")->Add<GetKeysInScence>();
  engine::Loop::Step();
  engine::Input::Install();
  // The key is released and a frame stepped between presses, so that the second key down is a new
  // press and not a held key.
  for (int press = 0; press < 2; ++press) {
    engine::Input::InjectKeyDown(engine::Key::G);
    engine::Loop::Step();
    engine::Input::InjectKeyUp(engine::Key::G);
    engine::Loop::Step();
  }
  // Texts stand in the order first met, and repeats, within one pass or from the second press, are
  // dropped.
  EXPECT_EQ(tool->keys, (std::vector<std::string>{"Play", "Settings", "Quit", "1234"}));
  EXPECT_EQ(tool->allKeys, "Play\nSettings\nQuit\n1234\n");
}

}  // namespace
