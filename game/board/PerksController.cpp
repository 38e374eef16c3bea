/*
 * Runs a row of booster buttons: draws each one locked or usable, grants boosters at set levels
 * and charges for a tap. Unlock flags live in the engine's Store and stock in GlobalValues, so the
 * buttons are only a view that InitPerksUI can redraw at any time. DeckGame reports through
 * updateStates whether a booster can be used now; that is kept in available_, and a tap must pass
 * it, the unlock flag and isPerkLoaded. An accepted tap starts the PerkLoading lock, pays, and
 * then calls into the game.
 */
#include "game/board/PerksController.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/store/Store.h"
#include "game/audio/SFXManager.h"
#include "game/board/DeckGame.h"
#include "game/core/GlobalValues.h"
#include "game/home/GenericUI.h"
#include "game/home/Sample_Missions.h"
#include "game/i18n/Localization.h"
#include "game/level/GameController.h"
#include "game/ui/gameplay/CoinsManager.h"
#include "game/ui/gameplay/GamePlayUI.h"

namespace loom {

namespace {

// Positions of the parts among a button's children, so the child order in the scene has to match
// these numbers.
enum Child { kIcon = 0, kCount = 1, kPrice = 2, kLock = 3, kUnavailable = 4 };

// Gives null for a missing button or an index past its last child, so Show does nothing for a part
// that is absent. The index must not be negative.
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
  // The operation is named by string, so the name has to stay in step with the table in
  // CallOperation.
  CallLater("CheckPerkUnlock", 2);
}

void PerksController::Enabled() {
  instance = this;
  // The flag keeps a repeated enable from subscribing twice, which would lose the first pair of
  // handles and leave them impossible to unsubscribe.
  if (!subscribed_) {
    // The event sends the id first and updateState takes it second, so the lambda swaps the two.
    statesSub_ = DeckGame::updateStates.Subscribe([this](int id, bool usable) { updateState(usable, id); });
    // The lock covers' level texts follow a language chosen mid-level.
    languageSub_ = Localization::OnLanguageUpdated().Subscribe([this] { InitPerksUI(); });
    subscribed_ = true;
  }
}

void PerksController::Disabled() {
  if (subscribed_) {
    DeckGame::updateStates.Unsubscribe(statesSub_);
    Localization::OnLanguageUpdated().Unsubscribe(languageSub_);
  }
  subscribed_ = false;
  // Cleared only if it still points here, so another controller that has since registered itself
  // is kept.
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

// A key that was never written reads as 0, so a booster counts as locked until CheckPerkUnlock
// stores 1.
bool PerksController::IsUnlocked(int perk) {
  return engine::Store::Get().ReadInt(UnlockKey(perk), 0) == 1;
}

bool PerksController::IsAvailable(int perk) const {
  return perk >= 0 && perk < static_cast<int>(available_.size()) && available_[static_cast<std::size_t>(perk)];
}

int PerksController::GetPerkCount(int perk) {
  switch (perk) {
    case 0: return GlobalValues::UndoCount();
    case 1: return GlobalValues::ExtraSpaceCount();
    case 2: return GlobalValues::SwapsCount();
    case 3: return GlobalValues::MagnetCount();
    default: return 0;
  }
}

// The amount is a signed change and the result stops at zero: stock 2 with amount -3 gives max(0,
// -1) = 0.
void PerksController::AddStock(int perk, int amount) {
  const int stock = std::max(0, GetPerkCount(perk) + amount);
  switch (perk) {
    case 0: GlobalValues::SetUndoCount(stock); break;
    case 1: GlobalValues::SetExtraSpaceCount(stock); break;
    case 2: GlobalValues::SetSwapsCount(stock); break;
    case 3: GlobalValues::SetMagnetCount(stock); break;
    default: break;
  }
}

// Adds the value to the stock instead of replacing it: with 3 in stock, a value of -1 leaves 2.
// Ids outside 0 to 3 are ignored.
void PerksController::setPerkCount(int perk, int value) {
  if (perk < 0 || perk > 3) return;
  AddStock(perk, value);
  ShowBadges(perk);
}

void PerksController::ShowBadges(int perk) {
  engine::Node* button = Button(perk);
  const int stock = GetPerkCount(perk);
  if (perk < static_cast<int>(PerkCountTxts.size()))
    if (engine::Text* t = PerkCountTxts[static_cast<std::size_t>(perk)].get()) t->SetText(std::to_string(stock));
  // Count and price exclude each other: the price appears exactly when the stock is zero, which is
  // when a tap costs coins.
  Show(button, kCount, stock != 0);
  Show(button, kPrice, stock == 0);
}

void PerksController::InitPerksUI() {
  engine::Node* parent = PerksParent.get();
  if (!parent) return;
  // A button's place under the parent is its perk id, so reordering the children would change
  // which booster each one stands for.
  for (int i = 0; i < parent->childCount() && i < 4; ++i) {
    engine::Node* button = parent->child(i);
    if (IsUnlocked(i)) {
      Show(button, kLock, false);
      if (auto* bg = button->Get<engine::Image>()) bg->SetSprite(BtnSprites[1]);
      if (engine::Node* icon = ChildOf(button, kIcon)) {
        if (auto* img = icon->Get<engine::Image>(); img && i < static_cast<int>(perkSprites.size()))
          img->SetSprite(perkSprites[static_cast<std::size_t>(i)]);
        icon->SetShown(true);
      }
      // The cover was hidden while the booster was locked, so the remembered state is passed
      // through updateState again to set it now.
      updateState(available_[static_cast<std::size_t>(i)], i);
      ShowBadges(i);
    } else {
      engine::Node* lock = ChildOf(button, kLock);
      Show(button, kLock, true);
      Show(button, kIcon, false);
      Show(button, kCount, false);
      Show(button, kPrice, false);
      Show(button, kUnavailable, false);
      if (engine::Node* label = ChildOf(lock, 1))
        if (auto* text = label->Get<engine::Text>()) {
          // Buttons 0, 1, 2 and 3 show levels 5, 10, 15 and 20. The number is worked out here and
          // not read from the UnlockOn values that CheckPerkUnlock compares with, so a change to
          // one needs a matching change to the other.
          const int level = 5 * (i + 1);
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
  // Stored even for a locked booster, so that InitPerksUI finds the current state once it is
  // unlocked.
  available_[static_cast<std::size_t>(id)] = isActive;
  if (!IsUnlocked(id)) return;
  Show(Button(id), kUnavailable, !isActive);
}

void PerksController::CheckPerkUnlock() {
  const int level = GlobalValues::Level();
  std::string title, description;
  int id = -1;
  // The level must equal the threshold, and the chain grants at most one booster per call. The
  // unlock flag stops a replay of the same level from opening the panel again.
  if (level == UndoUnlockOn && !IsUnlocked(0)) {
    title = "Undo", description = "Use Undo to reverse your previous coil move", id = 0;
  } else if (level == ExtraSpaceUnlockOn && !IsUnlocked(1)) {
    title = "ExtraSpace", description = "Use Extra Space to free up the slots for coils", id = 1;
  } else if (level == SwapsUnlockOn && !IsUnlocked(2)) {
    title = "Shuffle Coil", description = "Use Shuffle to rearrange the coils", id = 2;
  } else {
    return;
  }
  // Saved before the panel opens, so the unlock does not depend on the claim button; OnClaim only
  // redraws the bar from this flag.
  engine::Store::Get().WriteInt(UnlockKey(id), 1);
  OpenUnlockPanel(title, description, id);
}

void PerksController::OpenUnlockPanel(const std::string& title, const std::string& Discription, int index) {
  CurPerkUnlock = index;
  if (PanelTitleTxt) PanelTitleTxt->SetText(Localization::Translate(title));
  if (PanelDiscription) PanelDiscription->SetText(Localization::Translate(Discription));
  // Removes the animation of an earlier unlock first, so the panel holds one showcase at a time.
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
  InitPerksUI();
  SFXManager::PlayCue(SoundType::Click);
  if (GamePlayUI::instance) GamePlayUI::instance->closePanel();
}

void PerksController::OnClickPerkBtn(int PerkId) {
  SFXManager::PlayCue(SoundType::Click);
  // The unavailable cover lies over such a button; a tap that reaches here anyway is refused.
  if (!IsUnlocked(PerkId) || !isPerkLoaded || !IsAvailable(PerkId)) return;
  const int s = GetPerkCount(PerkId);
  const int price = PerkPrice[static_cast<std::size_t>(PerkId)];
  // Coins matter only when the stock is empty, and having exactly the price is enough. Opening the
  // shop returns before the lock and the payment, so nothing is spent.
  if (s <= 0 && GlobalValues::Coins() < price) {
    GenericUI::openShopPanel();
    return;
  }
  StartRoutine(PerkLoading(1));
  // Stock is used before coins: with 1 left, this tap takes it to 0 and the badge changes to the
  // price; the next tap pays coins.
  if (s >= 1) setPerkCount(PerkId, -1);
  else CoinsManager::Spend(price);
  switch (PerkId) {
    case 2:
      if (GameController::instance) GameController::instance->SwapsCoils();
      break;
    case 1:
      if (DeckGame::instance) DeckGame::instance->SetToExtraSpaceBtn(false);
      Sample_Missions::UseExtraLane();
      break;
    case 0:
      if (DeckGame::instance) DeckGame::instance->Undo();
      Sample_Missions::UseUndo();
      break;
    default: break;
  }
}

// The flag comes back only if the routine lives through the wait, which is why Destroyed also
// resets it.
engine::Routine PerksController::PerkLoading(float delay) {
  isPerkLoaded = false;
  co_await engine::WaitSeconds(delay);
  isPerkLoaded = true;
}

// Unlike a tap on the button, this locks for 2 seconds instead of 1 and passes true to
// SetToExtraSpaceBtn.
void PerksController::ExtraSpace() {
  StartRoutine(PerkLoading(2));
  if (DeckGame::instance) DeckGame::instance->SetToExtraSpaceBtn(true);
}

// Looks in this class's own operations first and leaves other names to Component.
bool PerksController::CallOperation(std::string_view name) {
  static constexpr engine::Operation<PerksController> ops[] = {
      {"CheckPerkUnlock", &PerksController::CheckPerkUnlock},
      {"InitPerksUI", &PerksController::InitPerksUI},
      {"OnClaim", &PerksController::OnClaim},
      {"ExtraSpace", &PerksController::ExtraSpace},
  };
  return engine::CallFromTable(this, ops, name) || Component::CallOperation(name);
}

}  // namespace loom
