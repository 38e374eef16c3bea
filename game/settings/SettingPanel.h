#pragma once
// The home screen's settings panel: the four toggles of the sound service's settings and the
// language list, whose cells stand in the order of the languages (a cell's index is its
// language's value).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/settings/CellLanguage.h"

namespace loom {

class SettingPanel : public engine::Component {
 public:
  engine::Ref<engine::Image> soundImg, musicImg, hapticsImg, notificationImg, symbolsImg;
  engine::SpritePtr on, off;
  // Child 0 is the box that scales in and out.
  engine::Ref<engine::Node> languageselection;
  engine::Ref<engine::ScrollView> languageScroller;
  engine::SpritePtr selectedCellBG, unSelectedCellBG;
  engine::Color unSelectedTextClr = engine::Color::Hex(0x4A2E7A);
  std::vector<engine::Ref<CellLanguage>> languageCells;
  engine::Ref<CellLanguage> currLangCell;
  // The language button's label: the chosen language's own name.
  engine::Ref<engine::Text> currentLanguageTxt;

  void toggleSoundStatus();
  void toggleMusicStatus();
  void toggleVibrationStatus();
  void toggleNotificationStatus();
  void toggleColourSymbols();
  void selectCell(CellLanguage* clickedCell);
  void unSelectCell(CellLanguage* targetCell);
  void setLanguage(int LanguageID);
  void openLanguageSelection();
  void closeLanguageSelection();
  void loadHome();

  static constexpr float kPopSeconds = 0.5f;
  static constexpr float kPopCloseScale = 0.45f;

  bool CallOperation(std::string_view name) override;

 protected:
  void Enabled() override;

 private:
  void RefreshToggles();
  void ShowSetting(const engine::Ref<engine::Image>& img, bool isOn);
  void SelectCurrentLanguage();
  void ScrollToSelected();
};

}  // namespace loom
