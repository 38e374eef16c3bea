#pragma once
// The screens every layout test walks: the three devices of the store screenshots, and the
// level screen's panels one after another as a player meets them on level 10 (the Extra space
// unlock, the bar, the settings, out of space, the fail panel, the win). `at(name)` looks at
// each; a test of the home screen's panels walks them in its own way.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Loop.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/core/GlobalValues.h"
#include "game/settings/SettingPanelGameplay.h"
#include "game/ui/gameplay/GamePlayUI.h"

namespace loomtest {

struct ScreenDevice {
  const char* name;
  int width, height;
  engine::Rect safe;  // from the bottom left
};

// The notch of the store screenshots: 138 px at the top, 66 px at the bottom.
inline const ScreenDevice kScreenDevices[] = {
    {"1080x1920", 1080, 1920, {0, 0, 1080, 1920}},
    {"1080x2340 notched", 1080, 2340, {0, 66, 1080, 2136}},
    {"1536x2048", 1536, 2048, {0, 0, 1536, 2048}},
};

// Presses the named control as a tap would, and lets a second pass.
inline void PressNamed(const std::string& name) {
  engine::Node* n = engine::FindNode(name);
  ASSERT_NE(n, nullptr) << name;
  ASSERT_TRUE(n->Get<engine::Button>()->Press()) << name;
  engine::Loop::StepSeconds(1);
}

// From the moment level 10's screen is up (the loading overlay gone).
inline void TourLevelTenPanels(const std::function<void(const std::string&)>& at) {
  using engine::Loop;
  using loom::GamePlayUI;
  Loop::StepSeconds(1);
  at("level");
  Loop::StepSeconds(2);  // the Extra space unlock
  ASSERT_EQ(GamePlayUI::instance->currPanel()->node()->name(), "PerkUnlockPanel");
  at("booster unlock");
  PressNamed("ClaimPerkButton");
  at("booster bar");
  GamePlayUI* ui = GamePlayUI::instance;
  ui->openSettingsPanel();
  Loop::StepSeconds(1.2f);
  at("level settings");
  engine::FindFirst<loom::SettingPanelGameplay>()->closePanelAnimation();
  Loop::StepSeconds(1.5f);
  loom::GlobalValues::SpaceOutAnim = true;  // as a full deck leaves it
  ui->showOutOfMovesPanel();
  Loop::StepSeconds(1.2f);
  at("out of space");
  ui->closeOutofSpcaePnl();
  Loop::StepSeconds(1.2f);
  ASSERT_TRUE(ui->failPanel->shown());
  at("fail");
  ui->failPanel->SetShown(false);
  ui->showWinPanel(10);
  Loop::StepSeconds(2.2f);
  at("win celebration");
  Loop::StepSeconds(3.8f);
  ASSERT_TRUE(engine::FindNode("ClaimButton"));
  at("win");
}

}  // namespace loomtest
