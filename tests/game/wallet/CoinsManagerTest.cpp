/*
 * Exercises the coin wallet together with the stored balance, the label, the particle burst, the
 * coin sound and the toast. A change reaches the store at once, while the label counts towards it
 * over the following frames, so the tests read the two separately and step the loop between them.
 * Adding waits before it counts and sounds; deducting counts straight away. Further tests cover
 * refused amounts, damaged or very large balances, a change of label and a scene load during a
 * count.
 */
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/i18n/Localization.h"
#include "game/scenes/ToastTemplate.h"
#include "game/shell/CoinWalletTemplate.h"
#include "game/shell/CoinsManager.h"
#include "game/shell/Toast.h"
#include "tests/support/GameFixture.h"

using namespace loom;

namespace {

// The long-lived pieces the wallet talks to, plus a screen with a coin label handed over as
// the navigator will do.
class CoinsManagerTest : public loomtest::GameFixture {
 protected:
  // Scenes A and B share one builder, so loading B makes a second wallet and points the label
  // field at B's new text. Only A's label is handed to the wallet here.
  void SetUp() override {
    GameFixture::SetUp();
    auto build = [this] {
      engine::Node::Create("Localization")->Add<Localization>()->csvFile =
          engine::Resources::LoadText("translations", ".csv");
      engine::Node::Create("SFXManager")->Add<SFXManager>()->LoadClips();
      BuildToast(nullptr);
      BuildCoinsManager(nullptr);
      engine::Node* screen = engine::Node::CreateWith<engine::BoxTransform>("Screen");
      screen->Add<engine::Canvas>();
      label = BuildCoinLabel(screen, {0.5f, 1}, {0, -120}).text;
    };
    engine::Scenes::Register("A", build);
    engine::Scenes::Register("B", build);
    engine::Scenes::LoadNow("A");
    wallet = CoinsManager::instance;
    ASSERT_NE(wallet, nullptr);
    wallet->SetCoinText(label);
    engine::Loop::Step();
  }
  std::string Shown() const { return label->text(); }
  // Throws if the label holds anything but a number, so it suits only a label that already shows a
  // balance.
  int ShownNumber() const { return std::stoi(label->text()); }
  bool CoinSoundPlaying() const { return SFXManager::instance->_coin.IsPlaying(); }

  CoinsManager* wallet = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(CoinsManagerTest, FreshInstallShows150) {
  EXPECT_EQ(GlobalValues::Coins(), 150);
  EXPECT_EQ(Shown(), "150");
}

// The burst follows the amount but stays between 27 and 101 particles: 10 gives 27, 50 gives 50
// and 500 gives 101.
struct AddCase {
  int amount;
  int particles;
};

TEST_F(CoinsManagerTest, AddBurstsStoresAtOnceSoundsAndCountsAfterTheDelay) {
  // The balance carries over from one case to the next (150, 160, 187, 237 and so on), so each
  // pass compares with its own starting value.
  for (AddCase c : {AddCase{10, 27}, AddCase{27, 27}, AddCase{50, 50}, AddCase{101, 101},
                    AddCase{500, 101}}) {
    SCOPED_TRACE(c.amount);
    // Particles of the previous case would otherwise be counted with this burst.
    wallet->_coinsParticles->Clear();
    const int before = GlobalValues::Coins();
    wallet->AddCoins(c.amount);
    EXPECT_EQ(wallet->_coinsParticles->count(), c.particles);
    EXPECT_EQ(GlobalValues::Coins(), before + c.amount);  // persisted before any animation

    // The steps bracket the delay: nothing has moved at 1.35 s, the sound plays by 1.45 s, the
    // count is part way at 1.85 s and finished by 2.35 s.
    engine::Loop::StepSeconds(1.35f);
    EXPECT_EQ(ShownNumber(), before);
    EXPECT_FALSE(CoinSoundPlaying());
    engine::Loop::StepSeconds(0.1f);
    EXPECT_TRUE(CoinSoundPlaying());

    engine::Loop::StepSeconds(0.4f);  // mid-count
    EXPECT_GT(ShownNumber(), before);
    EXPECT_LT(ShownNumber(), before + c.amount);
    engine::Loop::StepSeconds(0.5f);
    EXPECT_EQ(ShownNumber(), before + c.amount);
    // A sound still ringing would break the silence check at the start of the next case.
    SFXManager::instance->_coin.Stop();
  }
}

TEST_F(CoinsManagerTest, DeductOfTheWholeBalanceCountsToZeroAtOnceWithoutBurstOrSound) {
  // Exactly the whole balance is the largest amount allowed; 151 is refused in the next test.
  wallet->DeductCoins(150);
  EXPECT_EQ(GlobalValues::Coins(), 0);
  EXPECT_EQ(wallet->_coinsParticles->count(), 0);
  engine::Loop::StepSeconds(0.45f);
  EXPECT_GT(ShownNumber(), 0);
  EXPECT_LT(ShownNumber(), 150);
  engine::Loop::StepSeconds(0.5f);
  EXPECT_EQ(Shown(), "0");
  // Runs on to 2.45 s after the call, past the moment at which an added amount would have sounded.
  engine::Loop::StepSeconds(1.5f);
  EXPECT_FALSE(CoinSoundPlaying());
  EXPECT_FALSE(Toast::instance->IsVisible());
}

TEST_F(CoinsManagerTest, RefusedDeductShowsTheTranslatedToastAndKeepsTheBalance) {
  Localization::Instance()->SetLanguage(Languages::French);
  const std::string expected = Localization::Instance()->translation("Not Enough Coins");
  // Without a real translation the toast check below would pass even if the text were never
  // translated.
  ASSERT_NE(expected, "Not Enough Coins");
  wallet->DeductCoins(151);
  EXPECT_EQ(GlobalValues::Coins(), 150);
  EXPECT_TRUE(Toast::instance->IsVisible());
  EXPECT_EQ(Toast::instance->_text->text(), expected);
  engine::Loop::StepSeconds(1.0f);
  EXPECT_EQ(Shown(), "150");
  engine::Loop::StepSeconds(0.55f);
  EXPECT_FALSE(Toast::instance->IsVisible());
}

TEST_F(CoinsManagerTest, LargeBalancesShowTheirExactWholeNumber) {
  // 123456789 has no float of its own (the nearest is 123456792).
  GlobalValues::SetCoins(123456789);
  // The balance was set behind the wallet's back; handing the label over again makes it show the
  // new value.
  wallet->SetCoinText(label);
  EXPECT_EQ(Shown(), "123456789");
  wallet->AddCoins(1);
  // Floats of this size lie 8 apart, so a count kept only in float would lose the added 1. The
  // label has to end on the stored whole number.
  engine::Loop::StepSeconds(2.5f);
  EXPECT_EQ(Shown(), "123456790");
  wallet->DeductCoins(1);
  engine::Loop::StepSeconds(1.0f);
  EXPECT_EQ(Shown(), "123456789");
}

TEST_F(CoinsManagerTest, OverlappingAddsEndOnTheStoredBalance) {
  wallet->AddCoins(100);
  // The first count starts about 1.4 s after its call, so the second add arrives in the middle of
  // it. Both must end on 150 + 100 + 40 = 290.
  engine::Loop::StepSeconds(1.6f);  // first count under way
  wallet->AddCoins(40);
  engine::Loop::StepSeconds(3.0f);
  EXPECT_EQ(GlobalValues::Coins(), 290);
  EXPECT_EQ(Shown(), "290");
}

TEST_F(CoinsManagerTest, AmountsThatWouldCorruptTheBalanceAreRefused) {
  engine::LogCapture log;
  wallet->AddCoins(-50);        // would bypass the spending check
  wallet->AddCoins(0);
  wallet->DeductCoins(-50);     // would add coins
  EXPECT_EQ(GlobalValues::Coins(), 150);
  EXPECT_EQ(wallet->_coinsParticles->count(), 0);
  // One warning for each of the three refused calls; the saturating add comes after this check.
  EXPECT_EQ(log.Count("ignored", engine::LogLevel::Warning), 3);
  GlobalValues::SetCoins(2'147'483'000);
  // The sum would be 2,148,483,000, above the largest 32-bit int, so the balance stops at
  // 2,147,483,647.
  wallet->AddCoins(1'000'000);  // saturates instead of wrapping negative
  EXPECT_EQ(GlobalValues::Coins(), 2'147'483'647);
}

// A damaged store's debt is neither shown nor paid off by the next reward.
TEST_F(CoinsManagerTest, ANegativeStoredBalanceShowsZeroAndAnAddCountsFromIt) {
  // Written straight to the store to put a value there that the normal calls are not used for.
  engine::Store::Get().WriteInt("coin", -40);
  engine::LogCapture log;
  wallet->SetCoinText(label);
  EXPECT_EQ(Shown(), "0");
  wallet->AddCoins(100);
  // The add starts from 0, not from the debt, which would have given 60.
  EXPECT_EQ(GlobalValues::Coins(), 100);
  // Both the label and the add read the balance, yet only one warning appears: the first read
  // repairs the value.
  EXPECT_EQ(log.Count("GlobalValues: stored coin -40 is below 0; repaired to 0",
                      engine::LogLevel::Warning),
            1);
}

class SpendWithoutWalletTest : public loomtest::GameFixture {};

// With no wallet in the scene, spending still refuses more than the balance and negative amounts,
// and accepts exactly the whole balance.
TEST_F(SpendWithoutWalletTest, KeepsTheWalletsRule) {
  ASSERT_EQ(CoinsManager::instance, nullptr);
  CoinsManager::Spend(1000);  // more than the 150 of a new player
  CoinsManager::Spend(-50);
  EXPECT_EQ(GlobalValues::Coins(), 150);
  CoinsManager::Spend(150);
  EXPECT_EQ(GlobalValues::Coins(), 0);
}

TEST_F(CoinsManagerTest, HandedOverLabelShowsTheBalanceAndTheOldOneStopsCounting) {
  engine::Node* nav = engine::Node::CreateWith<engine::BoxTransform>("Navigator");
  nav->Add<engine::Canvas>();
  engine::Text* navLabel = BuildCoinLabel(nav, {0.5f, 1}, {0, -120}).text;
  wallet->SetCoinText(navLabel);
  EXPECT_EQ(navLabel->text(), "150");
  wallet->AddCoins(30);
  engine::Loop::StepSeconds(2.5f);
  EXPECT_EQ(navLabel->text(), "180");
  // The old label keeps the value it had at the handover, since the wallet drives one label at a
  // time.
  EXPECT_EQ(Shown(), "150");
}

TEST_F(CoinsManagerTest, SurvivesASceneLoadAndItsDuplicateGoes) {
  wallet->AddCoins(20);
  // Loaded before the add's delay has run out, so the count has to start and finish in the new
  // scene.
  engine::Scenes::Load("B");
  engine::Loop::StepFrames(2);
  EXPECT_EQ(CoinsManager::instance, wallet);
  EXPECT_EQ(engine::FindAll<CoinsManager>(true).size(), 1u);
  // The label of the unloaded screen is gone; the count runs on without it.
  engine::Loop::StepSeconds(2.5f);
  EXPECT_EQ(GlobalValues::Coins(), 170);
  // The label field now points at B's text, which the wallet was never given, so the end of the
  // count is read from the wallet itself.
  EXPECT_FLOAT_EQ(wallet->currentValue, 170.f);
}

}  // namespace
