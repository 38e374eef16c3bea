#include "game/scenes/PanelContents.h"

#include <tuple>

#include <cctype>
#include <functional>
#include <string>

#include "engine/ui/ClipArea.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShapes.h"
#include "game/home/GenericUI.h"
#include "game/i18n/Languages.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/PanelChrome.h"
#include "game/settings/CellLanguage.h"
#include "game/settings/SettingPanel.h"
#include "game/settings/SettingToggles.h"

namespace loom {

using namespace engine;

namespace {

// A soft emblem in the feature's colour with the "Coming Soon" line under it.
void Placeholder(Node* body, uint32_t tint) {
  Node* glow = ui::Rect("Glow", body, {0.5f, 0.5f}, {0, 90}, {520, 520});
  glow->Add<Image>()->SetSprite(UiShapes::Glow(Color::Hex(tint).WithAlpha(0.55f)));
  glow->Get<Image>()->SetTakesTaps(false);
  const Color top = Color::Hex(tint);
  const Color bottom{top.r * 0.65f, top.g * 0.65f, top.b * 0.65f, 1};
  ShapeStyle disc = ShapeStyle::Gradient(top, bottom);
  disc.outline = 10;
  disc.outlineColor = Color::White();
  disc.gloss = 0.5f;
  disc.bevel = 0.7f;
  Node* emblem = ui::Rect("Emblem", body, {0.5f, 0.5f}, {0, 90}, {280, 280});
  emblem->Add<Image>()->SetSprite(UiShapes::Circle(280, disc));
  emblem->Get<Image>()->SetTakesTaps(false);
  Node* ring = ui::Rect("Ring", emblem, {0.5f, 0.5f}, {0, 0}, {190, 190});
  ring->Add<Image>()->SetSprite(
      UiShapes::Ring(190, 14, ShapeStyle::Solid(Color::White().WithAlpha(0.85f))));
  ring->Get<Image>()->SetTakesTaps(false);
  chrome::Localized(body, "ComingSoon", "Coming Soon", 64, Color::Hex(0x5A3A8C), {0, -200},
                    {700, 100}, FontWeight::Black);
}

}  // namespace

void BuildExitPanelContent(Node* body) {
  Text* question = chrome::Localized(body, "Question", "Do you really want to quit?", 60,
                                     Color::Hex(0x4A2E7A), {0, 80}, {720, 220});
  question->SetWrap(true);
  chrome::BuildPill(body, "YesButton", "Yes", {0.5f, 0}, {-190, 90}, {320, 140},
                    chrome::PillLook::Red, [] { GenericUI::ONExitYes(); });
  chrome::BuildPill(body, "NoButton", "No", {0.5f, 0}, {190, 90}, {320, 140},
                    chrome::PillLook::Green, [] { GenericUI::hidePanel(PanelType::Exit); });
}

namespace {

// A row of the settings card: a round icon, the setting's name and, on the right, `right`'s
// place. The whole row is the control.
Node* SettingRow(Node* body, const std::string& name, GameIcons::Icon icon, uint32_t top,
                 uint32_t bottom, const std::string& labelKey, float y,
                 std::function<void()> action) {
  Node* row = ui::Rect(name, body, {0.5f, 1}, {0, y}, {780, 128});
  ShapeStyle look = ShapeStyle::Solid(Color::Hex(0xFFFFFF).WithAlpha(0.75f));
  look.outline = 4;
  look.outlineColor = Color::Hex(0xF0C8A0);
  ui::NineSliced(row, UiShapes::RoundedRect(40, look));
  chrome::BuildIconButton(row, "Badge", GameIcons::Get(icon), {0, 0.5f}, {74, 0}, 100, top, bottom,
                          nullptr)->Get<Image>()->SetTakesTaps(false);
  Text* label = chrome::Localized(row, "Label", labelKey, 50, Color::Hex(0x4A2E7A), {-10, 2},
                                  {380, 110}, FontWeight::Black);
  label->SetAlignment(TextAlign::Left);
  label->SetWrap(true);
  label->SetShrinkToFit(true, 36);
  chrome::OnTap(row, std::move(action));
  return row;
}

Image* SwitchOn(Node* row) {
  Node* sw = ui::Rect("Switch", row, {1, 0.5f}, {-100, 0}, {150, 75});
  Image* image = sw->Add<Image>();
  image->SetTakesTaps(false);
  return image;
}

// The language pop-up over the settings card: a scrolling list of one cell per language, each
// language named in its own script.
void BuildLanguageSelection(Node* panelRoot, SettingPanel* settings) {
  Ref<SettingPanel> panel = settings;
  chrome::PanelShell shell = chrome::BuildPanelShell(
      panelRoot, "LanguageSelection", "Choose Language", {860, 1480},
      [panel] { if (panel) panel->closeLanguageSelection(); });
  shell.panel->Get<Image>()->SetColor({0, 0, 0, 0.55f});
  settings->languageselection = shell.panel;
  shell.content->transform().SetLocalScale(Vec3::Zero());

  Node* view = ui::Fill("LanguageScroller", shell.body);
  view->Add<ClipArea>();
  view->Add<Image>()->SetColor({1, 1, 1, 0});  // takes the drags between cells
  Node* content = ui::Rect("Content", view, {0.5f, 1}, {0, 0}, {0, 0});
  RectTransform* contentRect = content->Get<RectTransform>();
  contentRect->SetAnchors({0, 1}, {1, 1});
  contentRect->SetPivot({0.5f, 1});
  contentRect->SetSizeOffset({0, 0});
  contentRect->SetAnchoredPosition({0, 0});
  auto* grid = content->Add<GridLayout>();
  grid->SetCellSize({720, 118});
  grid->SetSpacing({0, 16});
  grid->SetPadding({0, 0, 8, 8});
  grid->SetLimit(GridLayout::Limit::Columns, 1);
  grid->SetBlockAlignment(GridLayout::Alignment::TopCenter);
  grid->SetFit(GridLayout::Fit::Height);
  auto* scroll = view->Add<ScrollView>();
  scroll->SetContent(contentRect);
  settings->languageScroller = scroll;

  ShapeStyle selected = ShapeStyle::Gradient(Color::Hex(0xA98BF5), Color::Hex(0x6A4BD0));
  selected.outline = 5;
  selected.outlineColor = Color::Hex(0x3E2A8C);
  selected.gloss = 0.35f;
  ShapeStyle plain = ShapeStyle::Solid(Color::White());
  plain.outline = 4;
  plain.outlineColor = Color::Hex(0xE7C9A8);
  settings->selectedCellBG = UiShapes::RoundedRect(40, selected);
  settings->unSelectedCellBG = UiShapes::RoundedRect(40, plain);
  const uint32_t badgeColors[] = {0xFF7A8E, 0xFFB43C, 0x4CC3F0, 0x7BD957, 0xB58CFF, 0x4FD6C0};
  for (int v = 0; v < kLanguageCount; ++v) {
    const auto language = static_cast<Languages>(v);
    const std::string id(LanguageName(language));
    Node* cellNode = ui::Rect("Language_" + id, content, {0, 1}, {0, 0}, {720, 118});
    auto* cell = cellNode->Add<CellLanguage>();
    cell->CellBG = ui::NineSliced(cellNode, settings->unSelectedCellBG);
    cell->unSelectedTextClr = settings->unSelectedTextClr;
    Node* badge = ui::Rect("Flag", cellNode, {0, 0.5f}, {70, 0}, {84, 84});
    const Color tint = Color::Hex(badgeColors[v % 6]);
    ShapeStyle disc = ShapeStyle::Gradient(tint, Color{tint.r * 0.8f, tint.g * 0.8f, tint.b * 0.8f, 1});
    disc.outline = 4;
    disc.outlineColor = Color::White();
    cell->flag = badge->Add<Image>();
    cell->flag->SetSprite(UiShapes::Circle(84, disc));
    cell->flag->SetTakesTaps(false);
    std::string code(LanguageTag(id).substr(0, 2));
    for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    Text* codeText = ui::Label(badge, "Code", code, 34, Color::White(), {0, 2}, {80, 60},
                               FontWeight::Black);
    ui::Outlined(codeText, Color::Black().WithAlpha(0.3f), 3, false);
    Text* name = ui::Label(cellNode, "Name", std::string(LanguageNativeName(language)), 50,
                           cell->unSelectedTextClr, {50, 2}, {520, 100}, FontWeight::Black);
    name->SetLanguage(std::string(LanguageTag(id)));
    name->SetShrinkToFit(true, 36);
    cell->cellText = name;
    Ref<CellLanguage> self = cell;
    chrome::OnTap(cellNode, [panel, self] {
      if (panel && self) panel->selectCell(self.get());
    });
    settings->languageCells.push_back(cell);
  }
}

}  // namespace

void BuildSettingsPanelContent(Node* body) {
  Node* panelRoot = body->parent()->parent();
  auto* settings = panelRoot->Add<SettingPanel>();
  settings->on = GameIcons::Switch(true);
  settings->off = GameIcons::Switch(false);
  Ref<SettingPanel> panel = settings;
  auto call = [panel](void (SettingPanel::*op)()) {
    return [panel, op] { if (panel) (panel.get()->*op)(); };
  };
  float y = -20;
  const float pitch = 146;
  settings->soundImg = SwitchOn(SettingRow(body, "SoundButton", GameIcons::Icon::Speaker, 0xFFB86B,
                                           0xF2803A, "Sound", y, call(&SettingPanel::toggleSoundStatus)));
  y -= pitch;
  settings->musicImg = SwitchOn(SettingRow(body, "MusicButton", GameIcons::Icon::Note, 0xFF8FB3,
                                           0xE0457A, "Music", y, call(&SettingPanel::toggleMusicStatus)));
  y -= pitch;
  settings->hapticsImg = SwitchOn(SettingRow(body, "VibrationButton", GameIcons::Icon::Vibrate,
                                             0x8FD0FF, 0x3A86E0, "Vibration", y,
                                             call(&SettingPanel::toggleVibrationStatus)));
  y -= pitch;
  if (SettingToggles::NotificationsSupported()) {
    settings->notificationImg = SwitchOn(SettingRow(body, "NotificationButton", GameIcons::Icon::Bell,
                                                    0xFFD45A, 0xE8A317, "Notification", y,
                                                    call(&SettingPanel::toggleNotificationStatus)));
    y -= pitch;
  }
  Node* language = SettingRow(body, "LanguageButton", GameIcons::Icon::Globe, 0x7EE8C8, 0x25A88A,
                              "Language", y, call(&SettingPanel::openLanguageSelection));
  Node* chosen = ui::Rect("CurrentLanguage", language, {1, 0.5f}, {-150, 0}, {260, 84});
  ShapeStyle pill = ShapeStyle::Gradient(Color::Hex(0xA98BF5), Color::Hex(0x6A4BD0));
  pill.outline = 4;
  pill.outlineColor = Color::Hex(0x3E2A8C);
  ui::NineSliced(chosen, UiShapes::RoundedRect(38, pill))->SetTakesTaps(false);
  settings->currentLanguageTxt = ui::Label(chosen, "Name", "English", 40, Color::White(), {0, 2},
                                           {236, 76}, FontWeight::Black);
  settings->currentLanguageTxt->SetShrinkToFit(true, 28);

  chrome::BuildPill(body, "PrivacyPolicyButton", "Privacy Policy", {0.5f, 0}, {-200, 40},
                    {360, 110}, chrome::PillLook::Violet, [] { GenericUI::openPrivacyPolicy(); });
  chrome::BuildPill(body, "TermsButton", "Terms of Use", {0.5f, 0}, {200, 40}, {360, 110},
                    chrome::PillLook::Violet, [] { GenericUI::openTermsOfUse(); });
  BuildLanguageSelection(panelRoot, settings);
}

void BuildRatePanelContent(Node* body) { Placeholder(body, 0xFFB43C); }
void BuildHourlyRewardPanelContent(Node* body) { Placeholder(body, 0x4CC3A8); }
void BuildSpinPanelContent(Node* body) { Placeholder(body, 0xF2677E); }
void BuildChallengePanelContent(Node* body) { Placeholder(body, 0x9A5CE0); }
void BuildShopPanelContent(Node* body) { Placeholder(body, 0x3FA8F0); }

void BuildConsentContent(Node* body) {
  chrome::BuildPill(body, "PrivacyPolicyButton", "Privacy Policy", {0.5f, 0.5f}, {0, 120},
                    {520, 120}, chrome::PillLook::Violet, [] { GenericUI::openPrivacyPolicy(); });
  chrome::BuildPill(body, "TermsButton", "Terms of Use", {0.5f, 0.5f}, {0, -40}, {520, 120},
                    chrome::PillLook::Violet, [] { GenericUI::openTermsOfUse(); });
}

}  // namespace loom
