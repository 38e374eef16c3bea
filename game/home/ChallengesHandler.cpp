/*
 * Runs the panel with the two challenge sections, from drawing the cells to starting the tapped
 * level. The first enabling publishes the two level orders, which both the drawing and the taps
 * read, so a cell and its tap agree on the level as long as they use the same index. Showing the
 * panel redraws both sections, and UpdateSection passes each cell's progress to the drawing method
 * through the shared field solveAmount. A tap goes through PlayChallenge, which checks the lock
 * and the index before it starts a run and loads the play scene.
 */
#include "game/home/ChallengesHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/store/Store.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/home/EdgeSlide.h"
#include "game/home/LevelPictures.h"
#include "game/shell/GenericUI.h"
#include "game/i18n/Localization.h"
#include "game/leveldata/LevelAssets.h"

namespace loom {

using namespace engine;

// A key that was never written reads as 0, so a new player counts as not having explored the
// feature.
bool ChallengesHandler::isChallengeFeatureExplored() {
  return Store::Get().ReadInt("isChallengeFeatureExplored", 0) == 1;
}

void ChallengesHandler::SetisChallengeFeatureExplored(bool value) {
  Store::Get().WriteInt("isChallengeFeatureExplored", value ? 1 : 0);
}

std::string ChallengesHandler::SolvedText(float fraction) {
  // A whole solve is 1 (the bar's fill), not 100: from there on the cell offers a replay.
  if (fraction >= 1) {
    return Localization::Translate("Replay");
  }
  // A fraction of 0.4567 gives "45.67 %"; the doubled percent sign in the format prints a single
  // one.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", static_cast<double>(fraction) * 100);
  return text;
}

SpritePtr ChallengesHandler::LevelPicture(int level, bool silhouette) {
  return LevelPictures::Sprite(level, silhouette ? PictureLook::Silhouette : PictureLook::Whole);
}

void ChallengesHandler::Created() {
  // The panel must stay the first child. Without a child challengePanel is left as it was set, and
  // EdgeSlide ignores a null panel.
  if (node()->childCount() > 0) challengePanel = node()->child(0)->Get<BoxTransform>();
}

void ChallengesHandler::Enabled() {
  // The orders are copied to the static lists once per instance. Until then UpdateSection finds no
  // level for a cell and draws it at 0, and later changes to the two list fields have no effect on
  // what is shown or played.
  if (firstEnable_) {
    firstEnable_ = false;
    LevelOrderExtreme = levelOrderExtremeList;
    LevelOrderNightMare = levelOrderNightMareList;
  }
  if (extremeContentScroller) extremeContentScroller->SetScrollY(1);
}

bool ChallengesHandler::isSomethingAvailable() {
  // Once the explored flag is stored this stays false, so the first opening after the unlock
  // answers it for good.
  return isFeatureUnlocked() && !isChallengeFeatureExplored();
}

void ChallengesHandler::onFeaturePanelEnable() {
  updatePanelData();
  // The flag is set only when the feature is unlocked. Opening the panel while it is still locked
  // leaves the flag alone, so the sign can appear later.
  if (isSomethingAvailable()) SetisChallengeFeatureExplored(true);
  if (panelLockObj) panelLockObj->SetShown(!isFeatureUnlocked());
}

void ChallengesHandler::updatePanelData() {
  updateNightMarePanelData();
  updateExtremePanelData();
}

void ChallengesHandler::updateNightMarePanelData() {
  UpdateSection(contentNightmare.get(), ChallengeSection::NightMare, LevelOrderNightMare);
}

void ChallengesHandler::updateExtremePanelData() {
  UpdateSection(contentExtreme.get(), ChallengeSection::Extreme, LevelOrderExtreme);
}

void ChallengesHandler::UpdateSection(BoxTransform* content, ChallengeSection section,
                                      const std::vector<int>& order) {
  if (!content) return;
  // The child's index is also its place in the order. A child without a cell component is skipped
  // but still uses up its index, so a decoration put between the cells would shift the levels of
  // those after it. Cells past the end of the order are drawn with a progress of 0.
  for (int i = 0; i < content->childCount(); ++i) {
    auto* cell = content->child(i)->node()->Get<CellChallengePanel>();
    if (!cell) continue;
    // Each cell shows its own level's progress.
    solveAmount = i < static_cast<int>(order.size())
                      ? ChallengeRun::SolvedFraction(section, order[static_cast<std::size_t>(i)])
                      : 0;
    // solveAmount has to be set before this call, as the drawing reads the field and takes no
    // fraction of its own.
    updteNightmareCell(cell);
  }
}

// Draws a cell of either section. Each part is optional, and a cell with level 0 keeps its heading
// and picture while its bar and colours are still updated.
void ChallengesHandler::updteNightmareCell(CellChallengePanel* currCell) {
  if (!currCell) return;
  tempIndex = currCell->node()->transform().indexInParent();
  if (currCell->level > 0) {
    if (currCell->headingTxt)
      currCell->headingTxt->SetText(Localization::Translate("Level {0}", {currCell->level}));
    // The picture is the reward of a won level; until then its shape only.
    const bool won = solveAmount >= 1;
    // The reference points at the cell's own slot, so a picture made here is kept for later draws.
    // If the level does not load the slot stays null, the old image remains, and the next draw
    // tries again.
    SpritePtr& look = won ? currCell->picture : currCell->silhouette;
    if (!look) look = LevelPicture(currCell->level, !won);
    if (currCell->lvlImage && look) currCell->lvlImage->SetSprite(look);
  }
  if (currCell->fillBarImg) currCell->fillBarImg->SetFillAmount(solveAmount);
  if (currCell->fillBarTxt) currCell->fillBarTxt->SetText(SolvedText(solveAmount));
  // The cell's own lock is hidden whatever the progress; a locked feature is covered as a whole by
  // panelLockObj.
  if (currCell->lockIcon) currCell->lockIcon->SetShown(false);
  if (currCell->fillBar) currCell->fillBar->SetShown(true);
  if (currCell->cellBG && unlockedCellSprite) currCell->cellBG->SetSprite(unlockedCellSprite);
  if (currCell->shadowHeader) currCell->shadowHeader->SetColor(outlineClr);
  if (currCell->outlineHearder) currCell->outlineHearder->SetColor(outlineClr);
}

// Only visibility changes here. Both sections were already filled by updatePanelData, so switching
// needs no redraw.
void ChallengesHandler::showNightmareSection() {
  SFXManager::PlayCue(SoundType::Click);
  if (extremeBtn) extremeBtn->SetShown(false);
  if (extremeSection) extremeSection->SetShown(false);
  if (nightmareSection) nightmareSection->SetShown(true);
  if (nightmreBtn) nightmreBtn->SetShown(true);
}

void ChallengesHandler::showExtremeSection() {
  SFXManager::PlayCue(SoundType::Click);
  if (nightmreBtn) nightmreBtn->SetShown(false);
  if (nightmareSection) nightmareSection->SetShown(false);
  if (extremeSection) extremeSection->SetShown(true);
  if (extremeBtn) extremeBtn->SetShown(true);
}

void ChallengesHandler::openPanel() {
  SFXManager::PlayCue(SoundType::Click);
  EdgeSlide::In(challengePanel.get());
}

void ChallengesHandler::closePanel() {
  SFXManager::PlayCue(SoundType::Click);
  EdgeSlide::Out(challengePanel.get());
}

void ChallengesHandler::nightmareCellClicked(int index) {
  PlayChallenge(ChallengeSection::NightMare, LevelOrderNightMare, index);
}

void ChallengesHandler::extremeCellClicked(int index) {
  PlayChallenge(ChallengeSection::Extreme, LevelOrderExtreme, index);
}

void ChallengesHandler::PlayChallenge(ChallengeSection section, const std::vector<int>& order,
                                      int index) {
  SFXManager::PlayCue(SoundType::Click);
  if (!isFeatureUnlocked()) return;  // the lock covers the cells; a script tap does nothing
  // With an order of {13, 27}, index 1 plays level 27, while index 2 logs the warning and leaves
  // the panel open.
  if (index < 0 || index >= static_cast<int>(order.size())) {
    Log::Warning("ChallengesHandler: no " + std::string(ChallengeRun::SectionKey(section)) +
                 " level at cell " + std::to_string(index));
    return;
  }
  // The run is started before the scene load, so the chosen section and level are already set when
  // the play scene comes up.
  ChallengeRun::Start(section, order[static_cast<std::size_t>(index)]);
  GenericUI::hidePanel(PanelType::Challenge);
  Scenes::Load("GamePlay");
}

bool ChallengesHandler::CallOperation(std::string_view name) {
  static constexpr Operation<ChallengesHandler> ops[] = {
      {"showNightmareSection", &ChallengesHandler::showNightmareSection},
      {"showExtremeSection", &ChallengesHandler::showExtremeSection},
      {"openPanel", &ChallengesHandler::openPanel},
      {"closePanel", &ChallengesHandler::closePanel},
      {"updatePanelData", &ChallengesHandler::updatePanelData},
  };
  // The base class is asked only when the table has no such name. The two cell taps are not in the
  // table because they take an index.
  return CallFromTable(this, ops, name) || FeatureSystem::CallOperation(name);
}

}  // namespace loom
