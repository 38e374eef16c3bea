/*
 * Mirrors settings held elsewhere: enabling the panel reads them into the switch pictures and the
 * language list, and a tap on a switch goes through SettingToggles, whose result picks the new
 * picture. Choosing a language runs through selectCell, which applies it, moves the highlight and
 * updates the button's label. The language popup is scaled in and out by tweens on its first
 * child, while the popup node itself is shown or hidden.
 */
#include "game/settings/SettingPanel.h"

#include "engine/core/Node.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/SFXManager.h"
#include "game/core/GlobalValues.h"
#include "game/shell/GenericUI.h"
#include "game/i18n/Localization.h"
#include "game/settings/SettingToggles.h"

namespace loom {

using namespace engine;

void SettingPanel::Enabled() {
  RefreshToggles();
  // Must come before the scroll, which centres on the currLangCell set here.
  SelectCurrentLanguage();
  ScrollToSelected();
}

void SettingPanel::ShowSetting(const Ref<Image>& img, bool isOn) {
  if (img) img->SetSprite(isOn ? on : off);
}

void SettingPanel::RefreshToggles() {
  ShowSetting(soundImg, SFXManager::Sound());
  ShowSetting(musicImg, SFXManager::Music());
  ShowSetting(hapticsImg, SFXManager::Vibration());
  ShowSetting(notificationImg, SFXManager::Notification());
  ShowSetting(symbolsImg, GlobalValues::ColourSymbols());
}

void SettingPanel::SelectCurrentLanguage() {
  auto lang = LanguageFromName(Localization::CurrentLanguage());
  // A language name that isn't recognised falls back to cell 0; as selectCell also applies the
  // language, language 0 is then set. With fewer cells than languages, an index past the end
  // leaves the selection as it was.
  const int i = lang ? static_cast<int>(*lang) : 0;
  if (i < static_cast<int>(languageCells.size())) selectCell(languageCells[i].get());
}

void SettingPanel::ScrollToSelected() {
  if (!languageScroller || !currLangCell) return;
  if (auto* rect = currLangCell->node()->transformAs<BoxTransform>()) languageScroller->BringToCentre(*rect);
}

void SettingPanel::toggleSoundStatus() {
  ShowSetting(soundImg, SettingToggles::ToggleSound());
}

void SettingPanel::toggleMusicStatus() {
  ShowSetting(musicImg, SettingToggles::ToggleMusic());
}

void SettingPanel::toggleVibrationStatus() {
  ShowSetting(hapticsImg, SettingToggles::ToggleVibration());
}

void SettingPanel::toggleNotificationStatus() {
  ShowSetting(notificationImg, SettingToggles::ToggleNotification());
}

void SettingPanel::toggleColourSymbols() {
  ShowSetting(symbolsImg, SettingToggles::ToggleColourSymbols());
}

void SettingPanel::selectCell(CellLanguage* clickedCell) {
  if (!clickedCell) return;
  // The cell's position in the vector is the language id passed on, so reordering languageCells
  // changes which language a tap sets.
  for (std::size_t i = 0; i < languageCells.size(); ++i)
    if (languageCells[i].get() == clickedCell) setLanguage(static_cast<int>(i));
  // The old cell is cleared before the new one is painted. When the current cell is picked again
  // both are the same, and the reverse order would leave it looking unselected. On the first
  // selection currLangCell is empty and unSelectCell returns at once.
  unSelectCell(currLangCell.get());
  currLangCell = clickedCell;
  if (clickedCell->CellBG) clickedCell->CellBG->SetSprite(selectedCellBG);
  if (clickedCell->cellText) clickedCell->cellText->SetColor(Color::White());
  if (currentLanguageTxt && clickedCell->cellText)
    currentLanguageTxt->SetText(clickedCell->cellText->text());
}

void SettingPanel::unSelectCell(CellLanguage* targetCell) {
  if (!targetCell) return;
  if (targetCell->CellBG) targetCell->CellBG->SetSprite(unSelectedCellBG);
  if (targetCell->cellText) targetCell->cellText->SetColor(unSelectedTextClr);
}

void SettingPanel::setLanguage(int LanguageID) {
  if (Localization* loc = Localization::Instance()) loc->SetLanguage(LanguageID);
}

void SettingPanel::openLanguageSelection() {
  if (!languageselection || languageselection->childCount() == 0) return;
  SFXManager::PlayCue(SoundType::Click);
  Transform& box = languageselection->child(0)->transform();
  KillTweens(&box);
  // Set to zero before the popup is shown, so it doesn't appear at its old size before growing.
  box.SetLocalScale(Vec3::Zero());
  languageselection->SetShown(true);
  // Brings the chosen cell back to the centre on every opening, even if the list was scrolled
  // since.
  ScrollToSelected();
  TweenScale(&box, 1.f, kPopSeconds).Eased(Ease::OutBack);
}

void SettingPanel::closeLanguageSelection() {
  if (!languageselection || languageselection->childCount() == 0) return;
  SFXManager::PlayCue(SoundType::Click);
  Transform& box = languageselection->child(0)->transform();
  KillTweens(&box);
  Ref<Node> popup = languageselection;
  Transform* boxPtr = &box;
  // The box shrinks only to kPopCloseScale; once there, the popup is hidden and the scale drops to
  // zero out of sight. boxPtr is a plain pointer to the popup's child, so popup is tested before
  // it is used.
  TweenScale(&box, kPopCloseScale, kPopSeconds).Eased(Ease::InBack).WhenDone([popup, boxPtr] {
    if (!popup) return;
    popup->SetShown(false);
    boxPtr->SetLocalScale(Vec3::Zero());
  });
}

void SettingPanel::loadHome() { GenericUI::loadHome(); }

// These strings are what callers pass, so a renamed method must keep its string or its callers
// must change too. selectCell has no entry, as it needs a cell.
bool SettingPanel::CallOperation(std::string_view name) {
  static constexpr Operation<SettingPanel> ops[] = {
      {"toggleSoundStatus", &SettingPanel::toggleSoundStatus},
      {"toggleMusicStatus", &SettingPanel::toggleMusicStatus},
      {"toggleVibrationStatus", &SettingPanel::toggleVibrationStatus},
      {"toggleNotificationStatus", &SettingPanel::toggleNotificationStatus},
      {"toggleColourSymbols", &SettingPanel::toggleColourSymbols},
      {"openLanguageSelection", &SettingPanel::openLanguageSelection},
      {"closeLanguageSelection", &SettingPanel::closeLanguageSelection},
      {"loadHome", &SettingPanel::loadHome},
  };
  return CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
