// The Skins panel: themes bought once with coins and worn by every level after.
#include <string>

#include "engine/ui/Text.h"
#include "game/home/FeaturePanel.h"
#include "game/home/FeaturesHandler.h"
#include "game/home/SkinsHandler.h"
#include "game/level/GameController.h"
#include "game/shell/Toast.h"
#include "tests/game/home/HomeFixture.h"

using namespace loom;
using engine::Loop;

namespace {

class SkinsTest : public loomtest::HomeFixture {
 protected:
  static SkinsHandler* Skins() { return SkinsHandler::instance; }
  static std::string Action(int offer) { return Skins()->cards[offer].action->text(); }
  // Opens the gameplay scene and names the background its scheme wears.
  static std::string PlayedBackground() {
    engine::Scenes::LoadNow("GamePlay");
    Loop::StepSeconds(0.3f);
    EXPECT_EQ(SceneName(), "GamePlay");
    return GameController::instance && GameController::instance->colorScheme
               ? GameController::instance->colorScheme->BackgroundMaterial
               : "";
  }
  static constexpr int kDenim = 4;  // its offer; scheme 3
};

TEST_F(SkinsTest, LockedBeforeItsLevelThenOpens) {
  ColdStart(5);
  FeaturesHandler* h = FeaturesHandler::instance;
  ASSERT_EQ(h->featureSkins.get(), Skins());
  EXPECT_EQ(Skins()->featureUnlockAt, h->skinUnlock);
  engine::Node* lock = engine::FindNode("SkinsLock", true);
  ASSERT_NE(lock, nullptr);
  for (int level : {h->skinUnlock - 1, h->skinUnlock}) {
    SCOPED_TRACE(level);
    GlobalValues::SetLevel(level);
    Show(PanelType::Skins);
    EXPECT_EQ(lock->shown(), level < h->skinUnlock);
    Hide(PanelType::Skins);
  }
}

TEST_F(SkinsTest, BuyRefuseChooseAndWearInTheNextLevel) {
  ColdStart(12);
  Show(PanelType::Skins);
  // The default follows the level, and is the one in use.
  EXPECT_TRUE(SkinsHandler::Owns(0));
  EXPECT_EQ(Action(0), "In use");
  EXPECT_EQ(Action(kDenim), std::to_string(kSkinOffers[kDenim].price));

  // Too few coins: refused with the wallet's toast, nothing bought, nothing spent.
  GlobalValues::SetCoins(kSkinOffers[kDenim].price - 1);
  Skins()->Choose(kDenim);
  EXPECT_EQ(Toast::instance->_text->text(), "Not Enough Coins");
  EXPECT_FALSE(SkinsHandler::Owns(kDenim));
  EXPECT_EQ(GlobalValues::Coins(), kSkinOffers[kDenim].price - 1);

  // Enough: bought once, put on at once.
  GlobalValues::SetCoins(kSkinOffers[kDenim].price + 10);
  Skins()->Choose(kDenim);
  EXPECT_EQ(GlobalValues::Coins(), 10);
  EXPECT_TRUE(SkinsHandler::Owns(kDenim));
  EXPECT_EQ(Action(kDenim), "In use");
  EXPECT_EQ(Action(0), "Use");

  // Back to the default and on again: an owned theme costs nothing more.
  Skins()->Choose(0);
  Skins()->Choose(kDenim);
  EXPECT_EQ(GlobalValues::Coins(), 10);

  // The choice survives a restart and dresses the next level.
  ReopenStore();
  EXPECT_EQ(GlobalValues::SkinInUse(), kSkinOffers[kDenim].scheme);
  GlobalValues::SetLevel(1);
  EXPECT_EQ(PlayedBackground(), "background.denim");
}

TEST_F(SkinsTest, AStoredChoiceNeverBoughtFollowsTheLevel) {
  ColdStart(12);
  GlobalValues::SetChosenSkin(5);
  EXPECT_EQ(GlobalValues::SkinInUse(), GlobalValues::kSkinFollowsLevel);
  GlobalValues::SetLevel(1);
  EXPECT_EQ(PlayedBackground(), "background.linen");
}

}  // namespace
