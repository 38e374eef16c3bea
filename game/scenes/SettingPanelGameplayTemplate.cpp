/*
 * Builds the level screen's pause menu as a hidden tree: a full-screen dim, a gear, and a column
 * of round buttons parked at their off-screen x. One table describes the buttons, and a single
 * loop turns each entry into a slot, a button and, for the toggles, an off mark. The
 * SettingPanelGameplay component on the root receives the taps and is given the nodes it needs to
 * animate and update.
 */
#include "game/scenes/SettingPanelGameplayTemplate.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "game/board/ColourSymbols.h"
#include "game/scenes/GameIcons.h"
#include "game/scenes/PanelChrome.h"
#include "game/settings/SettingPanelGameplay.h"
#include "game/settings/SettingToggles.h"
#include "game/ui/fx/SafeAreaPanel.h"

namespace loom {

using namespace engine;

namespace {

// Exactly over the top bar's gear (inside the safe area), which the panel's own gear covers
// while open.
constexpr Vec2 kGearAnchor{0, 1};
// Must stay equal to the top bar gear's own placement, or the two gears show side by side when the
// panel opens.
constexpr Vec2 kGearPos{88, -85};
constexpr float kGearSize = 118;
constexpr float kButtonSize = 150;
// Leaves 30 between neighbouring buttons of 150.
constexpr float kButtonPitch = 180;

Node* Gear(Node* parent, const std::string& name, std::function<void()> action) {
  return chrome::BuildIconButton(parent, name, GameIcons::Get(GameIcons::Icon::Gear), kGearAnchor,
                                 kGearPos, kGearSize, 0xA98BF5, 0x6A4BD0, std::move(action));
}

}  // namespace

Node* BuildSettingPanelGameplay(Node* canvas) {
  Node* root = ui::Fill("SettingPanelGameplay", canvas);
  root->SetShown(false);
  auto* panel = root->Add<SettingPanelGameplay>();
  Ref<SettingPanelGameplay> self = panel;
  // Turns a method of the panel into a tap handler. The Ref is tested at tap time, so a handler
  // that outlives the panel does nothing.
  auto call = [self](void (SettingPanelGameplay::*op)()) {
    return [self, op] { if (self) (self.get()->*op)(); };
  };

  Node* dim = ui::Fill("Dim", root);
  panel->imageBG = dim->Add<Image>();
  // Starts fully transparent; imageBG is the handle for fading it in.
  panel->imageBG->SetColor({0, 0, 0, 0});
  chrome::OnTap(dim, call(&SettingPanelGameplay::closePanelAnimation));

  Node* safe = ui::Fill("SafeArea", root);
  safe->Add<SafeAreaPanel>();
  Node* gear = Gear(safe, "SettingsGear", call(&SettingPanelGameplay::closePanelAnimation));
  // Takes the gear's first child as its icon, so this relies on the order in which BuildIconButton
  // adds its children.
  panel->SettingIcon = &gear->child(0)->transform();

  // A point of no size at the middle of the left edge. The slots are placed from it, so their x is
  // measured from the safe area's side.
  Node* column = ui::Rect("Buttons", safe, {0, 0.5f}, {0, 0}, {0, 0});
  column->Get<BoxTransform>()->SetPivot({0, 0.5f});
  column->Get<BoxTransform>()->SetAnchoredPosition({0, 0});
  panel->btnParent = column->Get<BoxTransform>();

  // `mark` names the panel field that receives the off mark, and is null for plain actions with no
  // on or off state. `op` is the tap action and also serves below to recognise particular entries.
  struct Entry {
    const char* name;
    GameIcons::Icon icon;
    uint32_t top, bottom;
    void (SettingPanelGameplay::*op)();
    Ref<Image> SettingPanelGameplay::*mark;
  };
  std::vector<Entry> entries = {
      {"ResumeButton", GameIcons::Icon::Play, 0x8EE65A, 0x2FAE3C,
       &SettingPanelGameplay::closePanelAnimation, nullptr},
      {"SoundToggle", GameIcons::Icon::Speaker, 0xFFB86B, 0xF2803A,
       &SettingPanelGameplay::toggleSoundStatus, &SettingPanelGameplay::soundImg},
      {"MusicToggle", GameIcons::Icon::Note, 0xFF8FB3, 0xE0457A,
       &SettingPanelGameplay::toggleMusicStatus, &SettingPanelGameplay::musicImg},
      {"VibrationToggle", GameIcons::Icon::Vibrate, 0x8FD0FF, 0x3A86E0,
       &SettingPanelGameplay::toggleVibrationStatus, &SettingPanelGameplay::hapticsImg},
  };
  if (SettingToggles::NotificationsSupported())
    entries.push_back({"NotificationToggle", GameIcons::Icon::Bell, 0xFFD45A, 0xE8A317,
                       &SettingPanelGameplay::toggleNotificationStatus,
                       &SettingPanelGameplay::notificationImg});
  // The icon given here is not the one drawn: the loop recognises this entry by its `op` and uses
  // the colour symbols' icon.
  entries.push_back({"SymbolsToggle", GameIcons::Icon::Gear, 0x9C8CF0, 0x5B49C8,
                     &SettingPanelGameplay::toggleColourSymbols, &SettingPanelGameplay::symbolsImg});
  entries.push_back({"SettingsHomeButton", GameIcons::Icon::Home, 0xA98BF5, 0x6A4BD0,
                     &SettingPanelGameplay::loadHome, nullptr});

  // Centres the column whatever the number of entries: seven run from 540 down to -540, and six,
  // without notifications, from 450 to -450.
  const float top = (static_cast<float>(entries.size()) - 1) * kButtonPitch / 2;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    // The slot slides by its left edge; the round button sits in it.
    Node* slot = ui::Rect(std::string(e.name) + "Slot", column, {0, 0.5f}, {0, 0},
                          {kButtonSize, kButtonSize});
    BoxTransform* rect = slot->Get<BoxTransform>();
    rect->SetPivot({0, 0.5f});
    rect->SetAnchoredPosition({0, top - static_cast<float>(i) * kButtonPitch});
    // The anchored position has to be set first, because the y it produces is read back here and
    // only x is replaced with the hidden one.
    Vec3 at = rect->localPosition();
    rect->SetLocalPosition({SettingPanelGameplay::kHiddenX, at.y, at.z});
    const SpritePtr icon = e.op == &SettingPanelGameplay::toggleColourSymbols ? ColourSymbols::SettingIcon()
                                                                              : GameIcons::Get(e.icon);
    Node* button = chrome::BuildIconButton(slot, e.name, icon, {0.5f, 0.5f},
                                           {0, 0}, kButtonSize, e.top, e.bottom, call(e.op));
    if (e.mark) {
      Node* markNode = ui::Rect("OffMark", button, {0.5f, 0.5f}, {0, 0}, {kButtonSize * 0.8f,
                                                                        kButtonSize * 0.8f});
      Image* mark = markNode->Add<Image>();
      mark->SetSprite(GameIcons::Get(GameIcons::Icon::OffMark));
      mark->SetTakesTaps(false);
      // Writes through the member pointer, so each toggle's mark lands in its own field of the
      // panel.
      panel->*(e.mark) = mark;
    }
    // Stores the slot rather than the button, so moving or hiding homeBtn takes the whole entry
    // along.
    if (e.op == &SettingPanelGameplay::loadHome) panel->homeBtn = slot;
  }
  return root;
}

}  // namespace loom
