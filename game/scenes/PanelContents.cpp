/*
 * Fills the bodies of the panel cards and wires their widgets to the components that run them. A
 * builder climbs from `body` to the card, the panel and the panel's holder, so it relies on the
 * nesting BuildPanelShell makes. The settings component goes on the panel, the spin wheel and the
 * shop on the holder, and the widgets they change later are stored in their fields. Taps come back
 * through callbacks that test a Ref to the component before calling it. The exit and consent
 * contents have no component and call GenericUI directly.
 */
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
#include "engine/ui/SharedTextSize.h"
#include "engine/ui/UiShapes.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiGroup.h"
#include "game/home/FeaturePanel.h"
#include "game/shell/GenericUI.h"
#include "game/home/ShopHandler.h"
#include "game/home/Spinwheel.h"
#include "game/ui/fx/RotateSelf.h"
#include "game/i18n/Languages.h"
#include "game/board/ColourSymbols.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/PanelChrome.h"
#include "game/settings/CellLanguage.h"
#include "game/settings/FullScreenSwitch.h"
#include "game/settings/SettingPanel.h"
#include "game/settings/SettingToggles.h"

namespace loom {

using namespace engine;

// The question may wrap inside its 720-wide box. The pills hang from the body's bottom edge with
// their centres 380 apart and 320 wide, which leaves a gap of 60. Both answers are static calls,
// so the callbacks capture nothing.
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
Node* SettingRow(Node* body, const std::string& name, const SpritePtr& icon, uint32_t top,
                 uint32_t bottom, const std::string& labelKey, float y,
                 std::function<void()> action) {
  // The row hangs from the top of the body, so `y` is negative and falls from row to row. Its face
  // keeps taking taps, because OnTap needs a graphic; the badge and the switch give theirs up so
  // that a tap on them lands on the row.
  Node* row = ui::Rect(name, body, {0.5f, 1}, {0, y}, {780, 128});
  ShapeStyle look = ShapeStyle::Solid(Color::Hex(0xFFFFFF).WithAlpha(0.75f));
  look.outline = 4;
  look.outlineColor = Color::Hex(0xF0C8A0);
  ui::NineSliced(row, UiShapes::RoundedRect(40, look));
  // Built as a button but given no action; if its image took taps it would catch them in place of
  // the row.
  chrome::BuildIconButton(row, "Badge", icon, {0, 0.5f}, {74, 0}, 100, top, bottom,
                          nullptr)->Get<Image>()->SetTakesTaps(false);
  Text* label = chrome::Localized(row, "Label", labelKey, 50, Color::Hex(0x4A2E7A), {-10, 2},
                                  {380, 110}, FontWeight::Black);
  label->SetAlignment(TextAlign::Left);
  label->SetWrap(true);
  label->SetKeepWords(true);
  label->SetShrinkToFit(true, 36);
  // Every row's name in one size.
  auto* names = body->Get<SharedTextSize>();
  // The first row creates the group on the body and later rows find it there, so a row added
  // through this function joins without further wiring.
  if (!names) names = body->Add<SharedTextSize>();
  names->Add(label);
  chrome::OnTap(row, std::move(action));
  return row;
}

// Looks up a stock icon and hands on its sprite. The colour symbols row uses the sprite version
// directly, because its picture comes from ColourSymbols.
Node* SettingRow(Node* body, const std::string& name, GameIcons::Icon icon, uint32_t top,
                 uint32_t bottom, const std::string& labelKey, float y,
                 std::function<void()> action) {
  return SettingRow(body, name, GameIcons::Get(icon), top, bottom, labelKey, y, std::move(action));
}

// Returns the switch's image still without a sprite; the caller stores it where the owning
// component can set the on or off picture. The image's node is a direct child of the row, which
// the full screen row relies on.
Image* SwitchOn(Node* row) {
  Node* sw = ui::Rect("Switch", row, {1, 0.5f}, {-100, 0}, {150, 75});
  Image* image = sw->Add<Image>();
  image->SetTakesTaps(false);
  return image;
}

// The language pop-up over the settings card: a scrolling list of one cell per language, each
// language named in its own script.
void BuildLanguageSelection(Node* panelRoot, SettingPanel* settings) {
  // The close and cell callbacks hold this Ref and test it first, so a tap that comes after the
  // component has gone does nothing.
  Ref<SettingPanel> panel = settings;
  chrome::PanelShell shell = chrome::BuildPanelShell(
      panelRoot, "LanguageSelection", "Choose Language", {860, 1480},
      [panel] { if (panel) panel->closeLanguageSelection(); });
  shell.panel->Get<Image>()->SetColor({0, 0, 0, 0.55f});
  settings->languageselection = shell.panel;
  // The card starts at zero scale, so opening takes two things: showing the panel and growing the
  // card. Showing the panel alone gives the dim without a card.
  shell.content->transform().SetLocalScale(Vec3::Zero());

  // Cells are 118 high and 16 apart with 8 above and below, so ten languages would take 10 * 118 +
  // 9 * 16 + 2 * 8 = 1340 units. The cells are created at position zero because the list's column
  // places them.
  chrome::ScrollList list = chrome::BuildScrollList(shell.body, "LanguageScroller", {720, 118}, 16, 8);
  Node* content = list.content;
  ScrollView* scroll = list.scroll;
  settings->languageScroller = scroll;

  ShapeStyle selected = ShapeStyle::Gradient(Color::Hex(0xA98BF5), Color::Hex(0x6A4BD0));
  selected.outline = 5;
  selected.outlineColor = Color::Hex(0x3E2A8C);
  selected.gloss = 0.35f;
  ShapeStyle plain = ShapeStyle::Solid(Color::White());
  plain.outline = 4;
  plain.outlineColor = Color::Hex(0xE7C9A8);
  // Both faces are stored before the loop because a new cell takes the unselected one from
  // `settings`. No cell is marked as selected here.
  settings->selectedCellBG = UiShapes::RoundedRect(40, selected);
  settings->unSelectedCellBG = UiShapes::RoundedRect(40, plain);
  const uint32_t badgeColors[] = {0xFF7A8E, 0xFFB43C, 0x4CC3F0, 0x7BD957, 0xB58CFF, 0x4FD6C0};
  // The cast needs the values of Languages to run from 0 to kLanguageCount - 1 without gaps. Cells
  // are appended in that order, so the index in languageCells is the language's value; the cell
  // itself is not given its language here.
  for (int v = 0; v < kLanguageCount; ++v) {
    const auto language = static_cast<Languages>(v);
    const std::string id(LanguageName(language));
    Node* cellNode = ui::Rect("Language_" + id, content, {0, 1}, {0, 0}, {720, 118});
    auto* cell = cellNode->Add<CellLanguage>();
    cell->CellBG = ui::NineSliced(cellNode, settings->unSelectedCellBG);
    cell->unSelectedTextClr = settings->unSelectedTextClr;
    Node* badge = ui::Rect("Flag", cellNode, {0, 0.5f}, {70, 0}, {84, 84});
    // The six colours take turns: language 6 gets 6 % 6 = 0, the first colour again. The disc then
    // darkens to 80 % of the tint, so a red of 255 ends at 204.
    const Color tint = Color::Hex(badgeColors[v % 6]);
    ShapeStyle disc = ShapeStyle::Gradient(tint, Color{tint.r * 0.8f, tint.g * 0.8f, tint.b * 0.8f, 1});
    disc.outline = 4;
    disc.outlineColor = Color::White();
    cell->flag = badge->Add<Image>();
    cell->flag->SetSprite(UiShapes::Circle(84, disc));
    cell->flag->SetTakesTaps(false);
    // The first two letters of the language tag in capitals, for example "PT" for a tag "pt-BR".
    // The cast to unsigned char below is needed because std::toupper is undefined for negative
    // char values.
    std::string code(LanguageTag(id).substr(0, 2));
    for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    Text* codeText = ui::Label(badge, "Code", code, 34, Color::White(), {0, 2}, {80, 60},
                               FontWeight::Black);
    ui::Outlined(codeText, Color::Black().WithAlpha(0.3f), 3, false);
    Text* name = ui::Label(cellNode, "Name", std::string(LanguageNativeName(language)), 50,
                           cell->unSelectedTextClr, {50, 2}, {520, 100}, FontWeight::Black);
    // The name is a fixed text in the cell's own language, so the text is told that language,
    // whichever one the game is using.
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
  // Two steps up: card, then panel. The language pop-up is later hung under the same node as the
  // component.
  Node* panelRoot = body->parent()->parent();
  auto* settings = panelRoot->Add<SettingPanel>();
  // Set before the rows, because the full screen row copies both sprites from here.
  settings->on = GameIcons::Switch(true);
  settings->off = GameIcons::Switch(false);
  Ref<SettingPanel> panel = settings;
  // Turns a SettingPanel method without arguments into a tap callback that calls it through its
  // pointer while the component is still there.
  auto call = [panel](void (SettingPanel::*op)()) {
    return [panel, op] { if (panel) (panel.get()->*op)(); };
  };
  // Rows are 128 high at a pitch of 146, which leaves 18 between them. An optional row moves `y`
  // on only when it is built, so a missing one leaves no hole: the language row stands at -20 - 6
  // * 146 = -896 with both optional rows and at -604 with neither.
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
  // Without support the row is left out and notificationImg is not set here, so code that draws
  // the switches must allow for that.
  if (SettingToggles::NotificationsSupported()) {
    settings->notificationImg = SwitchOn(SettingRow(body, "NotificationButton", GameIcons::Icon::Bell,
                                                    0xFFD45A, 0xE8A317, "Notification", y,
                                                    call(&SettingPanel::toggleNotificationStatus)));
    y -= pitch;
  }
  settings->symbolsImg = SwitchOn(SettingRow(body, "SymbolsButton", ColourSymbols::SettingIcon(), 0x9C8CF0,
                                             0x5B49C8, "Colour symbols", y,
                                             call(&SettingPanel::toggleColourSymbols)));
  y -= pitch;
  if (FullScreenSwitch::Offered()) {
    Image* image = SwitchOn(SettingRow(body, "FullScreenButton", GameIcons::Icon::FullScreen, 0xC3A6FF,
                                       0x7A56D8, "Full screen", y, [] { FullScreenSwitch::Toggle(); }));
    // This switch is run by a component of its own on the row, not by SettingPanel. The image sits
    // on the "Switch" node, so one step up is the row.
    auto* fullScreen = image->node()->parent()->Add<FullScreenSwitch>();
    fullScreen->image = image;
    fullScreen->on = settings->on;
    fullScreen->off = settings->off;
    y -= pitch;
  }
  // `y` is not moved on after this row; the next one subtracts the pitch in its own call.
  Node* language = SettingRow(body, "LanguageButton", GameIcons::Icon::Globe, 0x7EE8C8, 0x25A88A,
                              "Language", y, call(&SettingPanel::openLanguageSelection));
  // The device's own review dialog (the store page when it cannot open).
  SettingRow(body, "RateButton", GameIcons::Icon::Star, 0xFFE27A, 0xE8A317, "Rate Us", y - pitch,
             [] { if (GenericUI::instance) GenericUI::instance->ShowNativeRating(); });
  // Lies over the right end of the row and takes no taps, so a tap on it opens the list like the
  // rest of the row. The text it is built with stands until the component changes it.
  Node* chosen = ui::Rect("CurrentLanguage", language, {1, 0.5f}, {-150, 0}, {260, 84});
  ShapeStyle pill = ShapeStyle::Gradient(Color::Hex(0xA98BF5), Color::Hex(0x6A4BD0));
  pill.outline = 4;
  pill.outlineColor = Color::Hex(0x3E2A8C);
  ui::NineSliced(chosen, UiShapes::RoundedRect(38, pill))->SetTakesTaps(false);
  settings->currentLanguageTxt = ui::Label(chosen, "Name", "English", 40, Color::White(), {0, 2},
                                           {236, 76}, FontWeight::Black);
  settings->currentLanguageTxt->SetShrinkToFit(true, 28);

  // The two links side by side, as wide as the card allows: their names take two lines in
  // most languages.
  Node* privacy = chrome::BuildPill(body, "PrivacyPolicyButton", "Privacy Policy", {0.5f, 0}, {-205, 40},
                                    {390, 96}, chrome::PillLook::Violet, [] { GenericUI::openPrivacyPolicy(); });
  Node* terms = chrome::BuildPill(body, "TermsButton", "Terms of Use", {0.5f, 0}, {205, 40}, {390, 96},
                                  chrome::PillLook::Violet, [] { GenericUI::openTermsOfUse(); });
  chrome::ShareLabelSize({privacy, terms});
  // Built last and directly under the panel, so it is a later sibling of the card and is drawn
  // over it.
  BuildLanguageSelection(panelRoot, settings);
}

// One shot: the rate is zero, so the burst of 18 at time 0 is the whole output. The 0.1 second
// duration has only to contain that burst, while the particles live on for 0.6 to 1 second. With
// autoPlay off nothing appears until the effect is started.
ParticleSettings RewardBurstSettings() {
  ParticleSettings s;
  s.looping = false;
  s.autoPlay = false;
  s.duration = 0.1f;
  s.rate = 0;
  s.bursts = {ParticleBurst{0, 18}};
  s.lifetime = {0.6f, 1.0f};
  s.speed = {350, 800};
  s.size = {50, 80};
  s.angularVelocity = {-200, 200};
  s.spread = 180;
  s.gravity = {0, -900, 0};
  s.drag = 0.5f;
  // A particle shrinks slowly to 0.8 of its size by 80 % of its life, then closes to nothing: one
  // of 80 units is 64 wide at that point and 0 at the end.
  s.sizeByAge = Curve{{0, 1}, {0.8f, 0.8f}, {1, 0}};
  // Real time, so the burst still moves while game time is slowed or stopped.
  s.unscaledTime = true;
  return s;
}

void BuildSpinPanelContent(Node* body) {
  Node* panelRoot = body->parent()->parent();
  // The wheel component goes one level above the panel, so hiding the panel node does not switch
  // off the node that carries it.
  Node* holder = panelRoot->parent();
  auto* wheel = holder->Add<Spinwheel>();
  Ref<Spinwheel> self = wheel;
  auto call = [self](void (Spinwheel::*op)()) {
    return [self, op] { if (self) (self.get()->*op)(); };
  };
  // The field names differ from the pictures they hold: _skip has the shuffle icon, _autosolve the
  // extra space icon and _hint the undo icon. The choice of a prize's sprite further down depends
  // on these pairs, so change both together.
  wheel->_coin = GameIcons::Get(GameIcons::Icon::Coin);
  wheel->_skip = GameIcons::Get(GameIcons::Icon::Shuffle);
  wheel->_autosolve = GameIcons::Get(GameIcons::Icon::ExtraSpace);
  wheel->_hint = GameIcons::Get(GameIcons::Icon::Undo);
  using R = Spinwheel::RewardType;
  // Five coin prizes and the three boosters, coins and boosters taking turns round the wheel.
  wheel->_rewards = {{{R::Coin, 20}, {R::Undo, 1}, {R::Coin, 40}, {R::ExtraSpace, 1},
                      {R::Coin, 20}, {R::Swaps, 1}, {R::Coin, 100}, {R::Coin, 30}}};

  // Progress towards the next free spin; the wheel finds the count on the fill.
  const ShapeStyle green = ShapeStyle::Gradient(Color::Hex(0x9BF06A), Color::Hex(0x3FB83C));
  chrome::ProgressBar progress =
      chrome::BuildProgressBar(body, "SpinProgressBar", {0.5f, 1}, {0, -40}, {640, 64},
                               chrome::BarTrack(5), green, 8, "ProgressText", "0/5", 40);
  // The count is built as the bar's second child; moving it under the fill leaves the fill as the
  // bar's one child.
  progress.label->transform().SetParent(&progress.fill->node()->transform(), false);
  Node* bar = progress.node;
  bar->SetShown(false);
  wheel->panelProgressBar = bar;
  // Two lines between the bar and the pointer: "Win 5 more levels…" is long in most languages.
  Text* sentence = ui::Label(body, "LevelUnlockText", "", 44, Color::Hex(0x4A2E7A), {0, 448},
                             {800, 100}, FontWeight::Black);
  sentence->SetKeepWords(true);
  sentence->SetLineSpacing(0.9f);
  sentence->SetShrinkToFit(true, 44 * 0.7f);
  sentence->node()->SetShown(false);
  wheel->LevelUnlockText = sentence;

  // The wheel: its face turns with the prizes on it; the pointer stays on top.
  const float kWheel = 660, kPrizeRadius = 206;
  Node* wheelNode = ui::Rect("Wheel", body, {0.5f, 0.5f}, {0, 0}, {kWheel, kWheel});
  Image* face = wheelNode->Add<Image>();
  face->SetSprite(GameIcons::WheelFace(GameIcons::kWheelFaceSize));
  face->SetTakesTaps(false);
  for (int k = 0; k < 8; ++k) {
    const Spinwheel::Rewards& r = wheel->_rewards[static_cast<std::size_t>(k)];
    // Prize k stands k * 45 degrees clockwise from the top. Sine gives x and cosine y, so prize 0
    // is at (0, 206) and prize 2 at (206, 0), and the order of _rewards is the order round the
    // wheel.
    const float a = k * 45.f * kRadPerDeg;
    Node* prize = ui::Rect("Prize" + std::to_string(k), wheelNode, {0.5f, 0.5f},
                           Vec2{std::sin(a), std::cos(a)} * kPrizeRadius, {160, 200});
    // The minus sign turns the prize clockwise along with its place, so its top points out towards
    // the rim.
    prize->transform().SetLocalAngles({0, 0, -k * 45.f});
    if (r.rewardType != R::Coin) {  // white booster glyphs on a disc, to stand out on any wedge
      Node* disc = ui::Rect("Disc", prize, {0.5f, 0.5f}, {0, 30}, {112, 112});
      ShapeStyle d = ShapeStyle::Gradient(Color::Hex(0x8C6BE8), Color::Hex(0x5A3CC0));
      d.outline = 5;
      d.outlineColor = Color::White();
      Image* discImage = disc->Add<Image>();
      discImage->SetSprite(UiShapes::Circle(112, d));
      discImage->SetTakesTaps(false);
    }
    // A coin takes 110 units, but a booster glyph is kept to 84 so that it stays inside its
    // 112-wide disc, which was created first and so lies behind it.
    Node* icon = ui::Rect("Icon", prize, {0.5f, 0.5f}, {0, 30}, {r.rewardType == R::Coin ? 110.f : 84.f,
                                                              r.rewardType == R::Coin ? 110.f : 84.f});
    Image* iconImage = icon->Add<Image>();
    // The last branch serves Undo, the one type in _rewards that the tests before it do not name.
    // A new type would show the undo picture until it gets a test of its own.
    iconImage->SetSprite(r.rewardType == R::Coin ? wheel->_coin
                         : r.rewardType == R::Swaps ? wheel->_skip
                         : r.rewardType == R::ExtraSpace ? wheel->_autosolve : wheel->_hint);
    iconImage->SetTakesTaps(false);
    Text* amount = ui::Label(prize, "Amount", r.rewardType == R::Coin ? std::to_string(r.amount)
                                                                       : "×" + std::to_string(r.amount),
                             52, Color::White(), {0, -50}, {160, 70}, FontWeight::Black);
    ui::Outlined(amount, Color::Hex(0x3B2170), 6, false);
  }
  wheel->_spinwheel = &wheelNode->transform();
  // A child of the body, not of the wheel, so it does not turn. Its centre at 330 - 10 = 320 is
  // just inside the rim, so it overlaps the wheel's edge.
  Node* pointer = ui::Rect("Pointer", body, {0.5f, 0.5f}, {0, kWheel / 2 - 10}, {110, 130});
  Image* pointerImage = pointer->Add<Image>();
  pointerImage->SetSprite(GameIcons::WheelPointer(GameIcons::kWheelPointerSize));
  pointerImage->SetTakesTaps(false);

  // StartSpinwheel takes an argument, which `call` cannot pass, so this pill has a lambda of its
  // own.
  Node* spin = chrome::BuildPill(body, "FreeSpinButton", "Free Spin", {0.5f, 0.5f}, {-200, -455},
                                 {360, 140}, chrome::PillLook::Green,
                                 [self] { if (self) self->StartSpinwheel(false); });
  wheel->_spinButton = chrome::ButtonOf(spin);
  wheel->exclaimationSign = chrome::BuildSign(spin, "SpinAvailableSign", {-10, -10});
  chrome::LabelBeside(spin, 24, 48);  // a two-line name keeps clear of the "!" on the corner
  Node* adSpin = chrome::BuildIconPill(body, "AdSpinButton", "Spin", {0.5f, 0.5f}, {200, -455},
                                       {360, 140}, chrome::PillLook::Orange,
                                       GameIcons::Get(GameIcons::Icon::Video),
                          call(&Spinwheel::WatchAdForSpinwheel));
  wheel->_spinAdButton = chrome::ButtonOf(adSpin);
  chrome::ShareLabelSize({spin, adSpin});
  // The cross is found by the name BuildCloseButton gives it; when there is none, _closeBtn is
  // left as it was.
  if (Transform* close = body->parent()->transform().FindChild("CloseButton"))
    wheel->_closeBtn = chrome::ButtonOf(close->node());

  // The reward display, over the card.
  Node* rewardNode = ui::Fill("SpinReward", body->parent());
  // The display starts at alpha 0 and is also hidden below, so both have to change before it can
  // be seen. It fills the card and not just the body, so it covers the title too.
  auto* group = rewardNode->Add<UiGroup>();
  group->SetAlpha(0);
  ShapeStyle veil = ShapeStyle::Solid(Color::Hex(0x2C1A66).WithAlpha(0.95f));
  // This face keeps taking taps, unlike the pictures over it, so they do not fall through to the
  // spin buttons underneath.
  ui::NineSliced(rewardNode, UiShapes::RoundedRect(56, veil));
  Node* raysNode = ui::Rect("Rays", rewardNode, {0.5f, 0.5f}, {0, 120}, {760, 760});
  Image* rays = raysNode->Add<Image>();
  rays->SetSprite(GameIcons::Rays(256, Color::Hex(0xFFE9A0).WithAlpha(0.5f)));
  rays->SetTakesTaps(false);
  raysNode->Add<RotateSelf>();
  chrome::Localized(rewardNode, "YouWon", "You Won", 84, Color::White(), {0, 480}, {800, 120},
                    FontWeight::Black);
  // The wheel is handed this node but not the icon or the amount, so those are reached as its
  // children. Keep their names and their order, icon first, when adding to it.
  Node* visuals = ui::Rect("Visuals", rewardNode, {0.5f, 0.5f}, {0, 120}, {400, 420});
  Node* rewardIcon = ui::Rect("RewardIcon", visuals, {0.5f, 0.5f}, {0, 40}, {300, 300});
  rewardIcon->Add<Image>()->SetTakesTaps(false);
  Text* rewardAmount = ui::Label(visuals, "RewardAmount", "0", 110, Color::White(), {0, -170},
                                 {400, 140}, FontWeight::Black);
  ui::Outlined(rewardAmount, Color::Hex(0x9A4E08), 8);
  wheel->_visuals = visuals;
  Node* burst = ui::Rect("RewardParticles", rewardNode, {0.5f, 0.5f}, {0, 160}, {10, 10});
  auto* fx = burst->Add<ParticleEffect>();
  fx->SetSettings(RewardBurstSettings());
  fx->SetScreenSpace(true);
  wheel->rewardParticle = fx;
  wheel->_claimButton = chrome::ButtonOf(
      chrome::BuildPill(rewardNode, "ClaimButton", "Claim", {0.5f, 0.5f}, {0, -260}, {420, 140},
                        chrome::PillLook::Green, call(&Spinwheel::CloseRewardDisplay)));
  wheel->_claimDoubleButton = chrome::ButtonOf(chrome::BuildIconPill(
      rewardNode, "DoubleRewardButton", "Double Reward", {0.5f, 0.5f}, {0, -430}, {520, 130},
      chrome::PillLook::Orange, GameIcons::Get(GameIcons::Icon::Video),
      call(&Spinwheel::ClaimDoubleReward)));
  rewardNode->SetShown(false);
  wheel->_spinwheelRewardPanel = group;

  // Shown while the feature is locked: the lock and when it opens.
  wheel->panelLockObj =
      BuildFeatureLock(body->parent(), "SpinLock", wheel, "Spin Wheel unlocks at Level {0}");
}
void BuildShopPanelContent(Node* body) {
  // Three steps up: card, panel, holder. As with the wheel, the component lives outside the panel
  // node.
  Node* holder = body->parent()->parent()->parent();
  auto* shop = holder->Add<ShopHandler>();
  Ref<ShopHandler> self = shop;
  // Created before the coins, so the 380-wide pile lies over the 640-wide rays at the same centre.
  Node* raysNode = ui::Rect("Rays", body, {0.5f, 0.5f}, {0, 300}, {640, 640});
  Image* rays = raysNode->Add<Image>();
  rays->SetSprite(GameIcons::Rays(256, Color::Hex(0xFFD45A).WithAlpha(0.45f)));
  rays->SetTakesTaps(false);
  raysNode->Add<RotateSelf>();
  Node* pile = ui::Rect("CoinPile", body, {0.5f, 0.5f}, {0, 300}, {380, 380});
  Image* pileImage = pile->Add<Image>();
  pileImage->SetSprite(GameIcons::Get(GameIcons::Icon::CoinPile));
  pileImage->SetTakesTaps(false);
  Text* heading = chrome::Localized(body, "FreeCoins", "Free Coins", 84, Color::Hex(0xE8A317),
                                    {0, 20}, {800, 120}, FontWeight::Black);
  heading->SetKeepWords(true);
  heading->SetShrinkToFit(true, 84 * 0.7f);  // one line: the offer stands right under it
  ui::Outlined(heading, Color::Hex(0x7A3E08), 7);
  Text* offer = ui::Label(body, "ShopOffer", "", 54, Color::Hex(0x4A2E7A), {0, -120}, {760, 160},
                          FontWeight::Black);
  offer->SetWrap(true);
  offer->SetShrinkToFit(true, 38);
  // The label starts empty and is not translated here; the shop component gets it to write the
  // offer, which may wrap and shrink to 38.
  shop->offerText = offer;
  chrome::BuildIconPill(body, "WatchAdButton", "Watch Ad", {0.5f, 0.5f}, {0, -360}, {540, 150},
                        chrome::PillLook::Green, GameIcons::Get(GameIcons::Icon::Video), [self] { if (self) self->watchAdToGetCoins(); });
}

// Two stacked links, 160 apart and 120 high, so 40 lies between them. The shared label size keeps
// the shorter name from looking larger than the longer one.
void BuildConsentContent(Node* body) {
  Node* privacy = chrome::BuildPill(body, "PrivacyPolicyButton", "Privacy Policy", {0.5f, 0.5f}, {0, 120},
                                    {520, 120}, chrome::PillLook::Violet, [] { GenericUI::openPrivacyPolicy(); });
  Node* terms = chrome::BuildPill(body, "TermsButton", "Terms of Use", {0.5f, 0.5f}, {0, -40}, {520, 120},
                                  chrome::PillLook::Violet, [] { GenericUI::openTermsOfUse(); });
  chrome::ShareLabelSize({privacy, terms});
}

}  // namespace loom
