/*
 * Runs the missions feature inside the real home scene and checks what reaches the mission cells,
 * the coin total and JSON/Missions.txt. Events come in through Sample_Missions or CoinsManager,
 * and the results are read back from the manager's list, from the cells or from the file. A cell's
 * look follows its mission when the panel is shown, so several tests open the panel before they
 * look at a button or a position. BeginInitialization, which reads the file again, plays the part
 * of a restart.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "game/home/MissionButton.h"
#include "game/home/MissionsManager.h"
#include "game/home/Sample_Missions.h"
#include "engine/ui/BoxTransform.h"
#include "game/i18n/Localization.h"
#include "game/ui/gameplay/CoinsManager.h"
#include "tests/game/home/HomeFixture.h"

using namespace loom;
using engine::DataFolder;
using engine::Loop;

namespace {

class MissionsTest : public loomtest::HomeFixture {
 protected:
  static MissionsManager* Manager() { return MissionsManager::instance.get(); }
  static MissionButton* Cell(MissionType type) {
    // The search can still return a cell that is being destroyed, so such cells are passed over;
    // this matters after BeginInitialization, when the list is set up again.
    for (MissionButton* b : engine::FindAll<MissionButton>(true))
      if (b->_mission.objectiveType == type && !b->IsDestroying()) return b;
    return nullptr;
  }
  static int Progress(MissionType type) {
    for (const Mission& m : Manager()->_missionsList.objectives)
      if (m.objectiveType == type) return m.progress;
    // -1 cannot be mistaken for a mission that exists and stands at 0.
    return -1;
  }
};

TEST_F(MissionsTest, CoinMissionCompletesAfterTwelveAndNineAndIsClaimedOnceAcrossARestart) {
  ColdStart(14);
  MissionButton* coins = Cell(MissionType::GetCoins);
  // The target is set both in the cell and in the manager's list, so that the two agree on when
  // the mission is complete.
  coins->_mission.target = 20;
  Manager()->_missionsList.objectives[static_cast<std::size_t>(coins->_missionIndex)].target = 20;
  // 12 leaves the mission 8 short of 20; 9 more makes 21, which passes the target without landing
  // on it.
  Sample_Missions::GetCoins(12);
  Sample_Missions::GetCoins(9);
  EXPECT_EQ(coins->_mission.progress, 21);  // not capped
  EXPECT_TRUE(coins->_mission.isCompleted);
  EXPECT_FALSE(coins->_claimButton->interactable());  // not while the cell stays as it is
  Show(PanelType::Missions);
  EXPECT_TRUE(coins->_claimButton->interactable());
  const int before = GlobalValues::Coins();
  // The second call must add nothing: the total is compared with one reward on top of the coins
  // read just before.
  coins->ClaimReward();
  coins->ClaimReward();
  EXPECT_EQ(GlobalValues::Coins(), before + coins->_mission.rewardCoins);
  // The claim is in the file at once: a fresh start shows no claim button.
  auto text = DataFolder::ReadFile("JSON/Missions.txt");
  ASSERT_TRUE(text);
  std::string error;
  auto saved = MissionsList::FromJson(*text, error);
  ASSERT_TRUE(saved);
  EXPECT_TRUE(saved->objectives[static_cast<std::size_t>(coins->_missionIndex)].isCompleted);
  // From here the cell is looked up afresh, since the earlier pointer belongs to the list as it
  // was before this call.
  Manager()->BeginInitialization();
  Loop::Step();
  EXPECT_FALSE(Cell(MissionType::GetCoins)->_claimButton->node()->shown());
}

TEST_F(MissionsTest, FocusLossWritesOnlyPendingProgress) {
  ColdStart(14);
  // With the file gone, its presence later shows that the focus loss itself wrote it.
  DataFolder::DeleteFile("JSON/Missions.txt");
  Manager()->AppFocused(false);
  EXPECT_FALSE(DataFolder::Exists("JSON/Missions.txt"));
  Sample_Missions::UseUndo();
  Manager()->AppFocused(false);
  auto text = DataFolder::ReadFile("JSON/Missions.txt");
  ASSERT_TRUE(text);
  // The search is on plain text, so it relies on the JSON having no space after the colon.
  EXPECT_NE(text->find("\"progress\":1"), std::string::npos);
}

TEST_F(MissionsTest, RealEventsMoveTheMissions) {
  ColdStart(14);
  CoinsManager::instance->AddCoins(30);
  CoinsManager::instance->DeductCoins(25);
  CoinsManager::instance->DeductCoins(1'000'000);  // refused: spends nothing
  // Each mission counts one direction: earning stays at 30 and is not reduced to the net 5 by the
  // spending.
  EXPECT_EQ(Progress(MissionType::GetCoins), 30);
  EXPECT_EQ(Progress(MissionType::SpendCoins), 25);
}

TEST_F(MissionsTest, DamagedFileIsKeptAsideAndTheDefaultsAreUsed) {
  ColdStart(14);
  // The folder must exist before the loops below, as directory_iterator throws on a missing path.
  DataFolder::MakeFolder("JSON");
  // Three kinds of damage: text that does not parse, valid JSON with an objective type that is not
  // accepted, and valid JSON whose top level is an array.
  for (const char* bad : {"{not json", "{\"objectives\":[{\"objectiveType\":99}]}", "[1,2]"}) {
    SCOPED_TRACE(bad);
    // Emptying the folder for each case keeps the count of set-aside files at one, not a running
    // total.
    for (auto& e : std::filesystem::directory_iterator(DataFolder::Path() / "JSON"))
      std::filesystem::remove(e.path());
    ASSERT_TRUE(DataFolder::ReplaceFileAtomically("JSON/Missions.txt", bad));
    Manager()->BeginInitialization();
    EXPECT_EQ(Manager()->_missionsList.objectives.size(), MissionsList::Defaults().objectives.size());
    EXPECT_FALSE(DataFolder::Exists("JSON/Missions.txt"));
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(DataFolder::Path() / "JSON"))
      if (e.path().filename().string().starts_with("Missions.txt.damaged-")) ++aside;
    EXPECT_EQ(aside, 1);
  }
}

TEST_F(MissionsTest, FileRoundTripsAndMissingMembersKeepFreshValues) {
  MissionsList list = MissionsList::Defaults();
  list.objectives[0].progress = 2;
  std::string error;
  auto back = MissionsList::FromJson(list.ToJson(), error);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), list.ToJson());
  // The unknown member "extra" is ignored, and the absent progress comes out as 0.
  auto sparse = MissionsList::FromJson("{\"objectives\":[{\"target\":5,\"extra\":1}]}", error);
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->objectives[0].target, 5);
  EXPECT_EQ(sparse->objectives[0].progress, 0);
}


// Arabic reads the cell from the right; back in English it reads as built (no double flip).
TEST_F(MissionsTest, CellFacesTheReadingDirection) {
  ColdStart(14);
  MissionButton* cell = Cell(MissionType::GetCoins);
  auto x = [](engine::Component* c) { return c->node()->transformAs<engine::BoxTransform>()->anchoredPosition().x; };
  const float text = x(cell->_descriptionText.get()), claim = x(cell->_claimButton.get());
  // Both offsets must differ from 0, or a mirrored position would equal the plain one and the
  // checks below would prove nothing.
  ASSERT_LT(text, 0);
  ASSERT_GT(claim, 0);
  // Going to Arabic twice, with English between, catches a flip that toggles on each showing
  // instead of being set from the built position.
  for (const char* language : {"Arabic", "English", "Arabic"}) {
    Localization::Instance()->SetLanguage(*LanguageFromName(language));
    Show(PanelType::Missions);
    const bool rtl = std::string(language) == "Arabic";
    EXPECT_FLOAT_EQ(x(cell->_descriptionText.get()), rtl ? -text : text) << language;
    EXPECT_FLOAT_EQ(x(cell->_claimButton.get()), rtl ? -claim : claim) << language;
    EXPECT_EQ(cell->_descriptionText->alignment(), rtl ? engine::TextAlign::Right : engine::TextAlign::Left);
    EXPECT_EQ(cell->_fillImage->fillStart(), rtl ? 1 : 0);
    Hide(PanelType::Missions);
  }
}

}  // namespace
