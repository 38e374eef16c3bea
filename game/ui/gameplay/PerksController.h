#pragma once
// The booster bar on the gameplay screen: unlocks Undo, Extra space, Shuffle and Magnet at fixed
// levels with a one-time presentation panel, shows each booster's stock or its coin price, greys
// out a booster with nothing to act on, and on a tap pays (one from stock, else coins) and runs
// it; a booster the deck has no room for is refused with a toast before it is paid for.
// While a booster runs, the booster lock keeps taps off the board and the bar.
//
// Button i is child i of `PerksParent`; its children by index: 0 the icon, 1 the count badge
// (holding the count text), 2 the price badge, 3 the lock cover (its child 1 the unlock level
// text), 4 the unavailable cover.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/TilesController.h"
#include "game/shell/Booster.h"

namespace loom {

class PerksController : public engine::Component {
 public:
  static inline PerksController* instance = nullptr;
  // The booster lock: false while a booster runs; board taps and booster taps are ignored then.
  static inline bool& isPerkLoaded = TilesController::boosterSettled;

  engine::Ref<engine::Node> PerksParent;
  std::vector<engine::Ref<engine::Text>> PerkCountTxts;
  std::vector<engine::SpritePtr> perkSprites;
  std::array<engine::SpritePtr, 2> BtnSprites;  // [1] the unlocked look
  engine::Ref<engine::Node> PerkUnlockPnl;
  std::vector<engine::Template> PerksAnim;  // the showcase of each booster
  engine::Ref<engine::Node> PerksAnimParent;  // where the showcase is made; the panel if unset
  engine::Ref<engine::Text> PanelTitleTxt, PanelDiscription;
  engine::Ref<engine::Image> ClaimPerkIcon;

  static constexpr int UndoUnlockOn = BoosterRow(BoosterId::Undo).unlockLevel;
  static constexpr int ExtraSpaceUnlockOn = BoosterRow(BoosterId::ExtraSpace).unlockLevel;
  static constexpr int SwapsUnlockOn = BoosterRow(BoosterId::Shuffle).unlockLevel;
  static constexpr int MagnetUnlockOn = BoosterRow(BoosterId::Magnet).unlockLevel;
  static constexpr std::array<int, kBoosterCount> PerkPrice = BoosterPrices();
  int CurPerkUnlock = -1;
  static constexpr float kUnlockRetry = 0.5f;  // seconds between looks while a panel is in front

  void OnClickPerkBtn(int PerkId);
  void InitPerksUI();
  static void UpdateUI();
  void updateState(bool isActive, int id);
  static int GetPerkCount(int perk);
  void setPerkCount(int perk, int value);
  // Adds `amount` (negative: takes) to a booster's stock, never below zero; no badge update.
  static void AddStock(int perk, int amount);
  void CheckPerkUnlock();
  void OpenUnlockPanel(const std::string& title, const std::string& Discription, int index);
  void OnClaim();
  engine::Routine PerkLoading(float delay);
  // Extra space for the out-of-space revive: a 2 s lock and a 2 s delay.
  void ExtraSpace();

  static bool IsUnlocked(int perk);
  static std::string UnlockKey(int perk) { return "PerkUnlocked" + std::to_string(perk); }
  // Whether the booster has something to act on (the last announcement).
  bool IsAvailable(int perk) const;

  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  engine::Node* Button(int i) const;
  void ShowBadges(int perk);
  // The booster's action, once paid for.
  void Run(BoosterId booster);
  // A booster the board or the deck cannot take now says why (a toast) and is not paid for.
  static bool Refuses(BoosterId booster);
  void FollowMagnet();
  std::array<bool, kBoosterCount> available_{false, false, true, false};
  std::array<bool, kBoosterCount> unlocked_{};  // as InitPerksUI last read them
  engine::Event<int, bool>::Id statesSub_ = 0;
  bool subscribed_ = false;
  engine::Event<>::Id languageSub_ = 0;
  engine::Ref<engine::Node> showcase_;
};

}  // namespace loom
