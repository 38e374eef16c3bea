/*
 * Checks how saved player progress and the remote tunables behave, by writing through the
 * GlobalValues setters, the RC_Handler statics or the raw store and comparing what the getters
 * then return with what the store holds. The raw store reads matter because a getter can itself
 * correct a bad value and so hide what was saved. Tunables are process-wide statics that also feed
 * getters such as UndoCount, so a test that changes one relies on the fixture's reset before the
 * next test.
 */
#include <climits>
#include <cmath>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/store/Store.h"
#include "game/core/GlobalValues.h"
#include "game/core/RC_Handler.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

class ProgressTest : public loomtest::GameFixture {};

// With nothing stored yet, these are the getters' fallbacks; a booster count such as UndoCount
// takes its fallback from a tunable.
TEST_F(ProgressTest, FreshInstallValues) {
  EXPECT_EQ(GlobalValues::Level(), 1);
  EXPECT_EQ(GlobalValues::Coins(), 150);
  EXPECT_EQ(GlobalValues::CurColorScheme(), 0);
  EXPECT_EQ(GlobalValues::UndoCount(), 1);
  EXPECT_EQ(GlobalValues::ExtraSpaceCount(), 1);
  EXPECT_EQ(GlobalValues::SwapsCount(), 1);
  EXPECT_EQ(GlobalValues::MagnetCount(), 1);
  EXPECT_FALSE(GlobalValues::isRated());
}

TEST_F(ProgressTest, ValuesWriteThroughAndSurviveARestart) {
  GlobalValues::SetLevel(7);
  GlobalValues::SetCoins(321);
  GlobalValues::SetisRated(true);
  // Reading after the reopen shows the values reached the saved store and were not merely held in
  // memory.
  ReopenStore();
  EXPECT_EQ(GlobalValues::Level(), 7);
  EXPECT_EQ(GlobalValues::Coins(), 321);
  EXPECT_TRUE(GlobalValues::isRated());
  // Pins the stored key, which is "coin" although the getter is Coins.
  EXPECT_EQ(engine::Store::Get().ReadInt("coin"), 321);
}

// A stored value no control writes is read as the safe one, repaired in the store, and said
// once; a sound value is read as it stands. A text stands for a hand-edited store (a fraction
// written as text included; a true fraction in the store is played in tests/scenarios).
struct RepairCase {
  const char* key;
  // The held type picks the write: an int goes in through WriteInt, a text through WriteString.
  std::variant<int, const char*> stored;
  // A plain function pointer, so a getter fits as it is; isRated needs a captureless lambda to
  // turn its bool into an int.
  int (*read)();
  int expected;
  // Warnings expected over both reads together: 0 for a sound value, 1 for a repaired one.
  int warnings;
};

// A whole number outside the range goes to the nearest bound for levels and counts, so -40 coins
// become 0, but to scheme 0 for CurColorScheme. Text that is no whole number falls back to the
// default, so "many" coins become 150. The text "12" keeps its number yet still warns, because it
// is rewritten as an integer.
TEST_F(ProgressTest, StoredValuesOutOfRangeAreRepairedOnce) {
  const RepairCase cases[] = {
      {"Level", 0, GlobalValues::Level, 1, 1},
      {"Level", -5, GlobalValues::Level, 1, 1},
      {"Level", 31, GlobalValues::Level, 31, 0},  // beyond the shipped levels is valid
      {"Level", GlobalValues::kMaxLevel, GlobalValues::Level, GlobalValues::kMaxLevel, 0},
      {"Level", GlobalValues::kMaxLevel + 1, GlobalValues::Level, GlobalValues::kMaxLevel, 1},
      {"Level", INT_MAX, GlobalValues::Level, GlobalValues::kMaxLevel, 1},
      {"Level", "12", GlobalValues::Level, 12, 1},  // a whole number as text keeps its number
      {"Level", "2.5", GlobalValues::Level, 1, 1},
      {"Level", "abc", GlobalValues::Level, 1, 1},
      {"Level", "", GlobalValues::Level, 1, 1},
      {"Level", "-3", GlobalValues::Level, 1, 1},
      {"CurColorScheme", 99, GlobalValues::CurColorScheme, 0, 1},
      {"CurColorScheme", -1, GlobalValues::CurColorScheme, 0, 1},
      {"CurColorScheme", 2, GlobalValues::CurColorScheme, 2, 0},
      {"CurColorScheme", "x", GlobalValues::CurColorScheme, 0, 1},
      {"coin", -40, GlobalValues::Coins, 0, 1},
      {"coin", INT_MIN, GlobalValues::Coins, 0, 1},
      {"coin", 0, GlobalValues::Coins, 0, 0},
      {"coin", "many", GlobalValues::Coins, 150, 1},
      {"UndoCount", -3, GlobalValues::UndoCount, 0, 1},
      {"ExtraSpaceCount", -1, GlobalValues::ExtraSpaceCount, 0, 1},
      {"SwapsCount", -7, GlobalValues::SwapsCount, 0, 1},
      {"MagnetCount", -2, GlobalValues::MagnetCount, 0, 1},
      {"SwapsCount", "1.5", GlobalValues::SwapsCount, 1, 1},  // the tunable's default
      {"isRated", "yes", [] { return int{GlobalValues::isRated()}; }, 0, 1},
  };
  // Cases share one store; each overwrites its key before reading, so their order does not matter.
  for (const auto& c : cases) {
    // Builds the value as the warning prints it: numbers bare, texts in single quotes, as in Level
    // '12'.
    const std::string shown = std::visit(
        [](auto v) {
          // The choice must be made at compile time, since std::to_string does not accept a const
          // char*.
          if constexpr (std::is_same_v<decltype(v), int>) return std::to_string(v);
          else return "'" + std::string(v) + "'";
        },
        c.stored);
    SCOPED_TRACE(std::string(c.key) + " " + shown);
    if (const int* n = std::get_if<int>(&c.stored)) engine::Store::Get().WriteInt(c.key, *n);
    else engine::Store::Get().WriteString(c.key, std::get<const char*>(c.stored));
    // Opened after the write and anew for each case, so only this case's reads are counted.
    engine::LogCapture log;
    EXPECT_EQ(c.read(), c.expected);
    // The second read would warn again if the first had not stored its repair.
    EXPECT_EQ(c.read(), c.expected);
    // The fallback -100 is no case's expected value, so a missing key cannot pass.
    EXPECT_EQ(engine::Store::Get().ReadInt(c.key, -100), c.expected);
    EXPECT_EQ(log.Count("GlobalValues: stored " + std::string(c.key) + " " + shown,
                        engine::LogLevel::Warning),
              c.warnings);
  }
}

TEST_F(ProgressTest, LevelStaysWithinItsRange) {
  GlobalValues::SetLevel(GlobalValues::kMaxLevel);
  GlobalValues::SetLevel(GlobalValues::Level() + 1);  // a win at the highest level
  EXPECT_EQ(GlobalValues::Level(), GlobalValues::kMaxLevel);
  GlobalValues::SetLevel(INT_MAX);
  // Read raw to show that the setter clamps before writing; the getter would clamp an oversized
  // value anyway.
  EXPECT_EQ(engine::Store::Get().ReadInt("Level"), GlobalValues::kMaxLevel);
  GlobalValues::SetLevel(0);
  EXPECT_EQ(engine::Store::Get().ReadInt("Level"), 1);
}

// The flag is compared with 1 exactly, so 2 is not taken as true the way a C++ conversion would.
TEST_F(ProgressTest, OnlyAStoredOneReadsTrue) {
  engine::Store::Get().WriteInt("isRated", 2);
  EXPECT_FALSE(GlobalValues::isRated());
  engine::Store::Get().WriteInt("isRated", 1);
  EXPECT_TRUE(GlobalValues::isRated());
}

TEST_F(ProgressTest, BoosterCountFollowsTunableUntilFirstWrite) {
  RC_Handler::defaultUndo = 4;
  EXPECT_EQ(GlobalValues::UndoCount(), 4);
  // Reading must not save the default, or the 4 would stick and the change to 2 below would go
  // unseen.
  EXPECT_FALSE(engine::Store::Get().Has("UndoCount"));
  RC_Handler::defaultUndo = 2;
  EXPECT_EQ(GlobalValues::UndoCount(), 2);
  GlobalValues::SetUndoCount(3);
  RC_Handler::defaultUndo = 9;
  EXPECT_EQ(GlobalValues::UndoCount(), 3);
}

// Order counts because the values below are picked by position: 4 is the interstitial cooldown, 15
// the revive price, 19 the level reward. Each std::get also pins the type, as it throws on a
// mismatch.
TEST_F(ProgressTest, RemoteDefaultsListKeysInOrderWithCurrentValues) {
  const char* expected[] = {
      "Android_OpenAD_Enabled",      "Android_banner",
      "Android_Win_Panel",           "Android_Interstitial",
      "Android_Interstitial_Cooldown", "Android_GiftAd_Time_CoolDown",
      "Android_Gift_coins",          "Android_gift_nut_count",
      "Android_Defaul_Undo",         "Android_Defaul_ExtraSpace",
      "Android_Defaul_Swaps",        "Android_Defaul_Magnet",
      "Android_Price_PerkQuickSort", "Android_Price_PerkSwap",
      "Android_Price_PerkMegaSort",  "Android_Price_Revive",
      "Android_MegaSort_Nut_Count",  "Android_Perk_Reward_Delay",
      "Android_Reward_Coins_Shop",   "Android_LvlComplete_Reward"};
  auto defaults = RC_Handler::SetupRemoteConfig();
  // Stops the test here on a size mismatch, which keeps the loop within the expected array.
  ASSERT_EQ(defaults.size(), std::size(expected));
  for (std::size_t i = 0; i < defaults.size(); ++i) EXPECT_EQ(defaults[i].first, expected[i]);
  EXPECT_TRUE(std::get<bool>(defaults[0].second));
  EXPECT_EQ(std::get<int>(defaults[4].second), 80);
  EXPECT_EQ(std::get<int>(defaults[15].second), 50);
  EXPECT_FLOAT_EQ(std::get<float>(defaults[19].second), 1.0f);
}

TEST_F(ProgressTest, WithoutRemoteServiceTheDefaultsHold) {
  auto* handler = engine::Node::Create("rc")->Add<RC_Handler>();
  ASSERT_EQ(RC_Handler::instance, handler);
  EXPECT_EQ(RC_Handler::adCoolDown, 80);
  EXPECT_EQ(RC_Handler::interstitialStartLevel, 4);
  EXPECT_EQ(RC_Handler::priceRevive, 50);
  EXPECT_EQ(RC_Handler::perkRewardLevelDelay, 3);
  EXPECT_EQ(RC_Handler::rewardCoinsShop, 50);
  // A second handler destroys itself; the first stays.
  engine::Node* second = engine::Node::Create("rc2");
  second->Add<RC_Handler>();
  // The duplicate's removal is looked for only after a loop step; its whole node goes, not just
  // the component.
  engine::Loop::Step();
  EXPECT_EQ(RC_Handler::instance, handler);
  EXPECT_EQ(engine::FindNode("rc2"), nullptr);
}

TEST_F(ProgressTest, PlayerIdentifierCreatedOnceAsAGuid) {
  RC_Handler::EnsurePlayerIdentifier();
  std::string id = engine::Store::Get().ReadString("uuid");
  // Must hold before the characters below are indexed. Position 14 is a GUID's version digit, 4
  // for a random one.
  ASSERT_EQ(id.size(), 36u);
  EXPECT_EQ(id[8], '-');
  EXPECT_EQ(id[14], '4');
  EXPECT_NE(engine::Store::Get().ReadInt("isNewItemsUnlock"), 0);
  // A second call finds the stored identifier and leaves it alone.
  RC_Handler::EnsurePlayerIdentifier();
  EXPECT_EQ(engine::Store::Get().ReadString("uuid"), id);
}

// Of six entries only the revive price is taken. The other five each log one "ignored": a float
// for an integer key, an unknown key, a negative count, a NaN and a negative reward. Their
// tunables keep the values they had, and one bad entry does not stop the rest.
TEST_F(ProgressTest, ReadConfigValuesIgnoresUnknownAndMistypedValues) {
  engine::LogCapture cap;
  RC_Handler::ReadConfigValues({{"Android_Price_Revive", 75}, {"Android_banner", 2.5f},
                                {"Nope", 1}, {"Android_Defaul_Undo", -3},
                                {"Android_LvlComplete_Reward", std::nanf("")},
                                {"Android_LvlComplete_Reward", -1.0f}});
  EXPECT_EQ(RC_Handler::priceRevive, 75);
  EXPECT_EQ(RC_Handler::bannerStartLevel, 1);
  EXPECT_EQ(RC_Handler::defaultUndo, 1);
  EXPECT_FLOAT_EQ(RC_Handler::Level_Complete_reward, 1.0f);
  EXPECT_EQ(cap.Count("ignored"), 5);
}

}  // namespace
