/*
 * Feeds small tables written in the tests to TranslationTable and checks both what a lookup
 * returns and what gets logged. Text goes through Load, which splits it into rows, keeps what it
 * can and warns about bad rows, and then translation picks the row and column, fills the arguments
 * and falls back to the English key or a marker. Warnings are part of the expected behaviour, so a
 * LogCapture is opened before the loading or lookup it has to observe. The parameterised cases
 * cover one lookup each, and the separate tests cover loading rules, large faulty tables and
 * absent files.
 */
#include "game/i18n/TranslationTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace loom {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// The key column repeats the English text, so falling back to the key reads as English. The second
// row has two placeholders, for cases that mix argument types.
constexpr const char* kLevels =
    "Key,English,French,Arabic\n"
    "Level {0},Level {0},Niveau {0},المستوى {0}\n"
    "Pair {0} {1},Pair {0} {1},Paire {0} {1},زوج {0} {1}\n";

// The lookup rules, one row per behaviour: the table, the language and the lookup, what comes
// back, and the warnings that loading plus lookup must log (each exactly once).
struct LookupCase {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores and
  // must be unique in the suite.
  const char* name;
  const char* table;
  const char* language;
  const char* key;
  // Left empty, the text comes back unfilled. The type of an argument matters: a number has its
  // digits converted for Arabic and can select a count-of-one row, while a string does neither.
  std::vector<FormatArg> args;
  std::string expected;
  // Parts of the messages are enough, since they are matched as substrings; the number of entries
  // must equal the total number of warnings.
  std::vector<std::string> warnings;
};

class TranslationLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(TranslationLookup, AnswersAsTheRulesSay) {
  const LookupCase& c = GetParam();
  LogCapture log;
  TranslationTable table;
  // The result of Load is not checked, since a table with only a heading is a case of its own and
  // is judged by its lookup.
  table.Load(c.table);
  EXPECT_EQ(table.translation(c.language, c.key, c.args), c.expected);
  int warnings = 0;
  for (const auto& line : log.Lines()) warnings += line.level == LogLevel::Warning;
  // The total and the per-message counts work together: the total catches a warning nobody listed,
  // and the loop catches a listed one that is absent or logged twice.
  EXPECT_EQ(warnings, static_cast<int>(c.warnings.size()));
  for (const auto& w : c.warnings) EXPECT_EQ(log.Count(w, LogLevel::Warning), 1) << w;
}

// Kept apart from the literals that use it, so the right-to-left text and the digits after it stay
// readable in the source.
const std::string k12 = "\u0661\u0662";  // 12 in Arabic-Indic digits

// A text with its count-of-one row; French and Arabic read alike for every count, so their
// count-of-one cells repeat the text (German's is left empty).
constexpr const char* kCounts =
    "Key,English,French,Arabic,German\n"
    "Skip {0} levels,Skip {0} levels,Niveaux à passer : {0},تخطَّ مستويات: {0},Überspringe {0} Level\n"
    "Skip {0} levels [1],Skip {0} level,Niveaux à passer : {0},تخطَّ مستويات: {0},\n";

// Cases on kCounts all expect one warning, whichever language they read, because loading reports
// the empty German cell of the "[1]" row. With {1} English takes that row and gives "Skip 1
// level"; {2} and the string "1" stay on the plain row, giving "Skip 2 levels" and "Skip 1
// levels". German with {1} finds the empty cell and drops back to the plain row. A missing row
// gives a marker without a warning, while an empty cell gives empty text and a warning at load.
INSTANTIATE_TEST_SUITE_P(
    Rules, TranslationLookup,
    ::testing::Values(
        LookupCase{"FrenchFilled", kLevels, "French", "Level {0}", {12}, "Niveau 12", {}},
        LookupCase{"NoArgumentsKeepThePlaceholder", kLevels, "French", "Level {0}", {},
                   "Niveau {0}", {}},
        LookupCase{"EnglishFilled", kLevels, "English", "Level {0}", {12}, "Level 12", {}},
        LookupCase{"ArabicIntDigits", kLevels, "Arabic", "Level {0}", {12},
                   "المستوى " + k12, {}},
        LookupCase{"ArabicFloatAndDoubleDigits", kLevels, "Arabic", "Pair {0} {1}", {1.5f, 0.25},
                   "زوج \u0661.\u0665 \u0660.\u0662\u0665", {}},
        LookupCase{"ArabicTextKeepsItsDigits", kLevels, "Arabic", "Pair {0} {1}",
                   {std::string("12"), 12}, "زوج 12 " + k12, {}},
        LookupCase{"LanguageWithoutColumnShowsTheEnglishKey", kLevels, "German", "Level {0}",
                   {12}, "Level 12",
                   {"translations.csv: no column for language 'German'; its texts show in "
                    "English"}},
        LookupCase{"HeadingOnlyShowsTheEnglishKey", "Key,English,French\n", "French", "Level {0}",
                   {12}, "Level 12",
                   {"translations.csv: no translations loaded; every text shows in English"}},
        LookupCase{"CountOfOneTakesItsRow", kCounts, "English", "Skip {0} levels", {1},
                   "Skip 1 level", {"Missing translation for key 'Skip {0} levels [1]' in "
                                    "language 'German'"}},
        LookupCase{"CountOfOneAsADouble", kCounts, "English", "Skip {0} levels", {1.0},
                   "Skip 1 level", {"Missing translation for key 'Skip {0} levels [1]'"}},
        LookupCase{"OtherCountsTakeTheKeysRow", kCounts, "English", "Skip {0} levels", {2},
                   "Skip 2 levels", {"Missing translation for key 'Skip {0} levels [1]'"}},
        LookupCase{"ATextOneIsNoCount", kCounts, "English", "Skip {0} levels",
                   {std::string("1")}, "Skip 1 levels",
                   {"Missing translation for key 'Skip {0} levels [1]'"}},
        LookupCase{"CountOfOneInArabicDigits", kCounts, "Arabic", "Skip {0} levels", {1},
                   "تخطَّ مستويات: \u0661", {"Missing translation for key 'Skip {0} levels [1]'"}},
        LookupCase{"EmptyCountOfOneCellTakesTheKeysRow", kCounts, "German", "Skip {0} levels",
                   {1}, "Überspringe 1 Level",
                   {"Missing translation for key 'Skip {0} levels [1]'"}},
        LookupCase{"KeyWithoutRow", kLevels, "French", "key", {}, "[MISSING:key]", {}},
        LookupCase{"EmptyKey", kLevels, "German", "", {}, "[MISSING_KEY]", {}},
        LookupCase{"EmptyCellGivesEmptyText", "Key,English,French\nHello,Hello,\nBye,Bye,Salut\n",
                   "French", "Hello", {}, "",
                   {"Missing translation for key 'Hello' in language 'French'"}},
        LookupCase{"ShortLineGivesEmptyText", "Key,English,French\nHello,Hello\n", "French",
                   "Hello", {}, "", {"Missing translation for key 'Hello' in language 'French'"}},
        LookupCase{"PlaceholderBeyondTheArguments", "Key,English,French\nA {1},A {1},B {1}\n",
                   "French", "A {1}", {7}, "B {1}",
                   {"Format mismatch in key 'A {1}'. Format: B {1}, Args: 7"}},
        LookupCase{"CommaInACellShiftsLaterColumns",
                   "Key,English,French,Italian\nHi,Hello, world,Bonjour,Ciao\n", "French", "Hi",
                   {}, "world", {"line 2: key 'Hi' has 5 cells but the heading has 4"}}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST(TranslationTable, CommaShiftKeepsReadingByColumn) {
  TranslationTable table;
  table.Load("Key,English,French,Italian\nHi,Hello, world,Bonjour,Ciao\n");
  // The row splits into Hi, Hello, world, Bonjour, Ciao under four headings. Cells are read by
  // position, so English gets "Hello", Italian gets "Bonjour" from the fourth place, and "Ciao"
  // has no column and is dropped.
  EXPECT_EQ(table.translation("English", "Hi"), "Hello");
  EXPECT_EQ(table.translation("Italian", "Hi"), "Bonjour");
}

TEST(TranslationTable, LoadRules) {
  LogCapture log;
  TranslationTable table;
  // CRLF endings, blank and white-space lines anywhere, a byte-order mark, quoted cells, a
  // key column headed by a language, a repeated key and a repeated language heading.
  ASSERT_TRUE(table.Load("\xEF\xBB\xBF\r\n  \r\nEnglish,French,Spanish,French,Notes\r\n"
                         "\"Hello\" , \"Bonjour\",Hola,Salut,ignored\r\n\r\n"
                         "Yes,Oui,Si,Ouais,x\r\n"
                         "Yes,Oui,Sí,Oui oui,x\r\n"));
  // French is listed once although two columns carry it, and Notes is left out because it is not a
  // known language.
  EXPECT_EQ(table.LoadedLanguages(), (std::vector<std::string>{"English", "French", "Spanish"}));
  EXPECT_EQ(table.translation("English", "Hello"), "Hello");  // keys translate themselves
  // French heads the second and fourth columns, which hold "Bonjour" and "Salut" for this key; the
  // fourth wins.
  EXPECT_EQ(table.translation("French", "Hello"), "Salut");   // rightmost French column
  EXPECT_EQ(table.translation("Spanish", "Yes"), "Sí");       // the later line wins
  EXPECT_EQ(table.translation("French", "Yes"), "Oui oui");
  // The repeated "Yes" replaces the earlier values without adding a second key, and the keys keep
  // the order of the file.
  EXPECT_EQ(table.Keys("French"), (std::vector<std::string>{"Hello", "Yes"}));
  EXPECT_EQ(log.Count("line 7: key 'Yes' appears again", LogLevel::Warning), 1);
  EXPECT_EQ(log.Count("Missing translation"), 0);
}

// A table of many bad rows (a file cut into the wrong form, a generator gone wrong) names the
// first few faults with their lines and sums the rest up in one line, and its good rows load.
TEST(TranslationTable, ManyBadRowsAreSummedUpAfterTheFirstFew) {
  // A multiple of four, as is half of it, so the division in the expected total below is exact.
  constexpr int kRows = 100000;
  std::string text = "Key,English,French\nPlay,Play,Jouer\n";
  for (int i = 0; i < kRows; ++i) {
    // 50000 is divisible by four, so a repeated key comes back with the same row shape: i = 1 and
    // i = 50001 both give k1 with too many cells.
    const std::string key = "k" + std::to_string(i % 50000);  // the second half repeats keys
    text += i % 4 == 0 ? ",orphan\n" : key + (i % 4 == 1 ? ",a,b,c\n" : ",\n");
  }
  LogCapture log;
  TranslationTable table;
  ASSERT_TRUE(table.Load(text, "bad.csv"));
  EXPECT_EQ(table.translation("French", "Play"), "Jouer");
  // The named warnings plus the single summary line. The good row was looked up first and must not
  // add one.
  EXPECT_EQ(log.Count("", LogLevel::Warning), TranslationTable::kRowWarningsNamed + 1);
  EXPECT_EQ(log.Count("bad.csv line 3: row without a key skipped", LogLevel::Warning), 1);
  EXPECT_EQ(log.Count("bad.csv line 4: key 'k1' has 4 cells but the heading has 3",
                      LogLevel::Warning),
            1);
  EXPECT_EQ(log.Count("bad.csv line 5: Missing translation for key 'k2' in language 'English'",
                      LogLevel::Warning),
            1);
  // Per four rows: a row without a key, one too long, two with both cells empty; and from
  // the second half, three repeated keys.
  const long long all = kRows / 4 * (1 + 1 + 2 * 2) + kRows / 2 / 4 * 3;
  // With 100000 rows the total is 25000 * 6 + 12500 * 3 = 187500 faults, and the summary reports
  // those left after the named ones.
  EXPECT_EQ(log.Count("bad.csv: and " + std::to_string(all - TranslationTable::kRowWarningsNamed) +
                          " more warnings like these, from line ",
                      LogLevel::Warning),
            1);
  EXPECT_EQ(log.Count("to line " + std::to_string(kRows + 2), LogLevel::Warning), 1);
}

TEST(TranslationTable, EmptyOrMissingAssetFallsBackToTheKey) {
  TranslationTable table;
  {
    LogCapture log;
    // Lines of nothing but white space count as an empty file: Load returns false and logs an
    // error. The inner scope ends this capture before the next one starts.
    EXPECT_FALSE(table.Load(" \n\r\n\t\n"));
    EXPECT_EQ(log.Count("Localization CSV file is empty! (translations.csv)", LogLevel::Error), 1);
  }
  LogCapture log;
  // The same table object goes on to the case of an absent file. The path is passed along only to
  // name the file in messages.
  EXPECT_FALSE(table.LoadAsset(std::nullopt, "/game/assets/translations.csv"));
  EXPECT_EQ(log.Count("Localization CSV file not assigned! (/game/assets/translations.csv",
                      LogLevel::Error),
            1);
  // Every language reads the English key, filled; the one warning names the file.
  EXPECT_EQ(table.translation("French", "Level {0}", {3}), "Level 3");
  EXPECT_EQ(table.translation("German", "Not Enough Coins"), "Not Enough Coins");
  // One argument fills index 0 only, so {1} cannot be filled and the key comes back as written,
  // with the mismatch warning counted below.
  EXPECT_EQ(table.translation("German", "A {1}", {3}), "A {1}");
  EXPECT_EQ(table.translation("German", ""), "[MISSING_KEY]");
  // Several lookups in two languages have run by now, so a count of one shows that the warning is
  // given per table and not per lookup or language.
  EXPECT_EQ(log.Count("/game/assets/translations.csv: no translations loaded", LogLevel::Warning),
            1);
  EXPECT_EQ(log.Count("Format mismatch in key 'A {1}'", LogLevel::Warning), 1);
}

TEST(TranslationTable, QuotesInsideACellStay) {
  TranslationTable table;
  // Only the outer pair of quotes is taken off. The inner ones are ordinary characters and need no
  // doubling, so the cell reads Say "hi" now.
  table.Load("Key,English\nSay,\"Say \"hi\" now\"\n");
  EXPECT_EQ(table.translation("English", "Say"), "Say \"hi\" now");
}

TEST(TranslationTable, ArabicNumeralsOnlyInArabic) {
  // Only the ten digits change; the minus sign and the decimal point pass through as they are.
  EXPECT_EQ(TranslationTable::ConvertToArabicNumerals("Arabic", "-0123456789.5"),
            "-\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669.\u0665");
  EXPECT_EQ(TranslationTable::ConvertToArabicNumerals("Hindi", "42"), "42");
  EXPECT_TRUE(TranslationTable::IsRTLLanguage("Arabic"));
  // Language names are compared by exact case here too, so callers must pass them as the headings
  // spell them.
  EXPECT_FALSE(TranslationTable::IsRTLLanguage("arabic"));
}

}  // namespace
}  // namespace loom
