/*
 * Runs the booster bar: it draws each button as locked, in stock or priced, decides whether a tap
 * may go ahead, takes the payment and calls the deck or the board. Usability arrives through
 * DeckGame::updateStates and is kept in available_, while unlock flags are read from the store and
 * cached in unlocked_ whenever the bar is redrawn. A delayed check after creation presents a
 * booster whose unlock level equals the current level. The isPerkLoaded flag locks the whole bar:
 * PerkLoading clears it and sets it again after a delay, and taps in between do nothing.
 */
#include "game/ui/gameplay/PerksController.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/store/Store.h"
#include "game/audio/SFXManager.h"
#include "game/board/DeckGame.h"
#include "game/core/GlobalValues.h"
#include "game/quickweave/QuickWeaveRun.h"
#include "game/shell/GenericUI.h"
#include "game/shell/Sample_Missions.h"
#include "game/i18n/Localization.h"
#include "game/level/GameController.h"
#include "game/shell/CoinsManager.h"
#include "game/ui/gameplay/GamePlayUI.h"

namespace loom {

namespace {

// Positions of a button's children, so their order in the scene must match. ChildOf gives null for
// a missing one and Show then does nothing.
enum Child { kIcon = 0, kCount = 1, kPrice = 2, kLock = 3, kUnavailable = 4 };

engine::Node* ChildOf(engine::Node* button, int i) {
  return button && i < button->childCount() ? button->child(i) : nullptr;
}

void Show(engine::Node* button, int i, bool shown) {
  if (engine::Node* n = ChildOf(button, i)) n->SetShown(shown);
}

}  // namespace

void PerksController::Created() {
  instance = this;
  isPerkLoaded = true;
  InitPerksUI();
  CallLater("CheckPerkUnlock", 2);
}

void PerksController::Enabled() {
  instance = this;
  // The flag keeps a repeated enable from subscribing twice; Disabled clears it so that the next
  // enable subscribes again.
  if (!subscribed_) {
    statesSub_ = DeckGame::updateStates.Subscribe([this](int id, bool usable) {
      updateState(usable, id);
      // An announcement about another booster may also change whether Magnet can pull, so Magnet
      // is worked out again. Its own announcement has just been applied and needs no second pass.
      if (id != Stored(BoosterId::Magnet)) FollowMagnet();
    });
    // The lock covers' level texts follow a language chosen mid-level.
    languageSub_ = Localization::OnLanguageUpdated().Subscribe([this] { InitPerksUI(); });
    subscribed_ = true;
  }
  // Announcements made while this was disabled were not heard, so Magnet's state is read afresh.
  FollowMagnet();
}

void PerksController::FollowMagnet() {
  // Magnet's pull depends on the board and the deck: its cover follows every announcement of
  // either (a stage's coils placed, a tap, a booster).
  if (DeckGame::instance)
    updateState(DeckGame::instance->Rules().Usable(BoosterId::Magnet), Stored(BoosterId::Magnet));
}

bool PerksController::Refuses(BoosterId booster) {
  // Magnet without room in the deck for its pull: refused like a tap the deck cannot take, and
  // before anything is paid.
  if (booster != BoosterId::Magnet || !DeckGame::instance || DeckGame::instance->Rules().PickMagnet().fits)
    return false;
  DeckGame::SayNoRoom();
  return true;
}

void PerksController::Disabled() {
  if (subscribed_) {
    DeckGame::updateStates.Unsubscribe(statesSub_);
    Localization::OnLanguageUpdated().Unsubscribe(languageSub_);
  }
  subscribed_ = false;
  // Cleared only if it still points here, so a controller that has since taken over stays
  // registered.
  if (instance == this) instance = nullptr;
}

void PerksController::Destroyed() {
  if (instance == this) instance = nullptr;
  // The routine that would lift the lock ends with the scene; the next scene starts unlocked.
  isPerkLoaded = true;
}

engine::Node* PerksController::Button(int i) const {
  engine::Node* parent = PerksParent.get();
  return parent && i >= 0 && i < parent->childCount() ? parent->child(i) : nullptr;
}

bool PerksController::IsUnlocked(int perk) {
  // A key that was never written reads as 0, which means locked.
  return engine::Store::Get().ReadInt(UnlockKey(perk), 0) == 1;
}

bool PerksController::IsAvailable(int perk) const {
  return perk >= 0 && perk < static_cast<int>(available_.size()) && available_[static_cast<std::size_t>(perk)];
}

int PerksController::GetPerkCount(int perk) {
  const BoosterInfo* b = FindBooster(perk);
  return b ? b->stock() : 0;
}

void PerksController::AddStock(int perk, int amount) {
  if (FindBooster(perk)) AddBoosterStock(static_cast<BoosterId>(perk), amount);
}

// Despite the name, the value is an amount to add and not a new total: a tap that uses one from
// stock passes -1. The badges are redrawn afterwards.
void PerksController::setPerkCount(int perk, int value) {
  if (!FindBooster(perk)) return;
  AddStock(perk, value);
  ShowBadges(perk);
}

void PerksController::ShowBadges(int perk) {
  engine::Node* button = Button(perk);
  const int stock = GetPerkCount(perk);
  if (perk < static_cast<int>(PerkCountTxts.size()))
    if (engine::Text* t = PerkCountTxts[static_cast<std::size_t>(perk)].get()) t->SetText(std::to_string(stock));
  // Count and price exclude each other: a stock of 2 shows the count, a stock of 0 shows the
  // price.
  Show(button, kCount, stock != 0);
  Show(button, kPrice, stock == 0);
}

// Redraws the buttons from the stored unlock flags. It can be called at any time, and it must be
// called after a flag changes, because updateState looks only at the cached copy.
void PerksController::InitPerksUI() {
  engine::Node* parent = PerksParent.get();
  if (!parent) return;
  for (int i = 0; i < parent->childCount() && i < kBoosterCount; ++i) {
    engine::Node* button = parent->child(i);
    unlocked_[static_cast<std::size_t>(i)] = IsUnlocked(i);
    if (unlocked_[static_cast<std::size_t>(i)]) {
      Show(button, kLock, false);
      if (auto* bg = button->Get<engine::Image>()) bg->SetSprite(BtnSprites[1]);
      if (engine::Node* icon = ChildOf(button, kIcon)) {
        if (auto* img = icon->Get<engine::Image>(); img && i < static_cast<int>(perkSprites.size()))
          img->SetSprite(perkSprites[static_cast<std::size_t>(i)]);
        icon->SetShown(true);
      }
      // The locked branch hides the unavailable cover, so the remembered usability is applied
      // again once the button is unlocked.
      updateState(available_[static_cast<std::size_t>(i)], i);
      ShowBadges(i);
    } else {
      engine::Node* lock = ChildOf(button, kLock);
      Show(button, kLock, true);
      Show(button, kIcon, false);
      Show(button, kCount, false);
      Show(button, kPrice, false);
      Show(button, kUnavailable, false);
      // The level text is the lock's second child; a missing lock or label is passed over.
      if (engine::Node* label = ChildOf(lock, 1))
        if (auto* text = label->Get<engine::Text>()) {
          const int level = kBoosters[static_cast<std::size_t>(i)].unlockLevel;
          text->SetText(Localization::Translate("Level {0}", {FormatArg(level)}));
        }
    }
  }
}

void PerksController::UpdateUI() {
  if (instance) instance->InitPerksUI();
}

void PerksController::updateState(bool isActive, int id) {
  if (id < 0 || id >= static_cast<int>(available_.size())) return;
  // Stored even for a locked booster, so that InitPerksUI can show the right cover when it
  // unlocks.
  available_[static_cast<std::size_t>(id)] = isActive;
  // Raised for every coil a stage build places: the unlock flags as the bar last read them.
  if (id >= kBoosterCount || !unlocked_[static_cast<std::size_t>(id)]) return;
  Show(Button(id), kUnavailable, !isActive);
}

void PerksController::CheckPerkUnlock() {
  // The presentation waits for a gameplay panel in front of it (the out-of-space offer of a
  // deck filled in the first seconds): replacing the offer would leave a full deck unpaused.
  if (GamePlayUI::instance && GamePlayUI::instance->PanelShowing()) {
    // Nothing has been written to the store yet, so the unlock is still due when the check runs
    // again.
    CallLater("CheckPerkUnlock", kUnlockRetry);
    return;
  }
  if (QuickWeaveRun::Active()) return;  // a mini game's boards offer no boosters; the level will
  const int level = GlobalValues::Level();
  for (const BoosterInfo& b : kBoosters) {
    const int id = static_cast<int>(b.id);
    // The level must match exactly: with an unlock level of 5, a check at level 6 presents
    // nothing. Rows without a title are skipped, and so are boosters already unlocked.
    if (!b.title || level != b.unlockLevel || IsUnlocked(id)) continue;
    // Written before the panel opens, so a later check on the same level does not present the
    // booster again. The return below limits each check to one panel.
    engine::Store::Get().WriteInt(UnlockKey(id), 1);
    OpenUnlockPanel(b.title, b.description, id);
    return;
  }
}

void PerksController::OpenUnlockPanel(const std::string& title, const std::string& Discription, int index) {
  CurPerkUnlock = index;
  if (PanelTitleTxt) PanelTitleTxt->SetText(Localization::Translate(title));
  if (PanelDiscription) PanelDiscription->SetText(Localization::Translate(Discription));
  // Removes the previous showcase, so that two do not stand in the panel together.
  if (showcase_) engine::Destroy(showcase_.get());
  engine::Node* where = PerksAnimParent ? PerksAnimParent.get() : PerkUnlockPnl.get();
  if (index < static_cast<int>(PerksAnim.size()) && PerksAnim[static_cast<std::size_t>(index)] && where)
    showcase_ = engine::Spawn(PerksAnim[static_cast<std::size_t>(index)], where);
  if (ClaimPerkIcon && index < static_cast<int>(perkSprites.size()))
    ClaimPerkIcon->SetSprite(perkSprites[static_cast<std::size_t>(index)]);
  if (GamePlayUI::instance && PerkUnlockPnl)
    GamePlayUI::instance->openPanel(PerkUnlockPnl->transformAs<engine::BoxTransform>());
}

void PerksController::OnClaim() {
  // The store already holds the new flag; this redraw replaces the lock cover with the icon and
  // the badges.
  InitPerksUI();
  SFXManager::PlayCue(SoundType::Click);
  if (GamePlayUI::instance) GamePlayUI::instance->closePanel();
}

void PerksController::OnClickPerkBtn(int PerkId) {
  SFXManager::PlayCue(SoundType::Click);
  // The unavailable cover lies over such a button; a tap that reaches here anyway is refused.
  const BoosterInfo* row = FindBooster(PerkId);
  if (!row || !IsUnlocked(PerkId) || !isPerkLoaded || !IsAvailable(PerkId)) return;
  // Must stay ahead of the stock and coin steps, since a refusal here costs the player nothing.
  if (Refuses(row->id)) return;
  const int s = GetPerkCount(PerkId);
  const int price = row->price;
  // Coins matter only without stock: at a price of 100, a player with no stock and 60 coins gets
  // the shop and the booster does not run.
  if (s <= 0 && GlobalValues::Coins() < price) {
    GenericUI::openShopPanel();
    return;
  }
  // The one-second lock starts before payment, so a quick second tap is turned away instead of
  // being paid for as well.
  StartRoutine(PerkLoading(1));
  // Stock is used before coins; one tap takes from one or the other, not both.
  if (s >= 1) setPerkCount(PerkId, -1);
  else CoinsManager::Spend(price);
  Run(static_cast<BoosterId>(PerkId));
}

// Carries out the booster without checking or charging anything; OnClickPerkBtn has done both by
// the time it calls this.
void PerksController::Run(BoosterId booster) {
  switch (booster) {
    case BoosterId::Undo:
      if (DeckGame::instance) DeckGame::instance->Undo();
      Sample_Missions::UseUndo();
      break;
    case BoosterId::ExtraSpace:
      if (DeckGame::instance) DeckGame::instance->SetToExtraSpaceBtn(false);
      Sample_Missions::UseExtraLane();
      break;
    case BoosterId::Shuffle:
      if (GameController::instance) GameController::instance->SwapsCoils();
      break;
    case BoosterId::Magnet:
      // Its coins count for the missions through the wallet, its merge as any merge does.
      if (DeckGame::instance) DeckGame::instance->Magnet();
      break;
  }
}

// Waits as a coroutine, so the game keeps running while taps on the bar are refused.
engine::Routine PerksController::PerkLoading(float delay) {
  isPerkLoaded = false;
  co_await engine::WaitSeconds(delay);
  isPerkLoaded = true;
}

// Takes no stock or coins, unlike a tap on the bar, and passes true where the tap passes false.
// The bar is locked for two seconds.
void PerksController::ExtraSpace() {
  StartRoutine(PerkLoading(2));
  if (DeckGame::instance) DeckGame::instance->SetToExtraSpaceBtn(true);
}

bool PerksController::CallOperation(std::string_view name) {
  static constexpr engine::Operation<PerksController> ops[] = {
      {"CheckPerkUnlock", &PerksController::CheckPerkUnlock},
      {"InitPerksUI", &PerksController::InitPerksUI},
      {"OnClaim", &PerksController::OnClaim},
      {"ExtraSpace", &PerksController::ExtraSpace},
  };
  // CheckPerkUnlock is scheduled by name, so its entry must match the string given to CallLater.
  // Names not in the table go to the base class.
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
