#pragma once
// The deck: seven slots beside the board into which leaving coils fly. Spools of one colour
// stand together; the third of a colour merges at once and its thread is woven into the
// picture. Six spools show a warning on the last slot; seven without a merge stop play.
// The level's rules (BoardHost::Rules, or the deck's own with no play controller) hold the
// deck, the extra row and the Undo records and change on every arrival; the spools only
// follow, so quick taps always see the true deck. `_coilId` and `UndoIDRecords` are the
// rules' slots and records as of the last change.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "game/board/DeckLink.h"
#include "game/rules/PlayModel.h"

namespace engine { class Node; }

namespace loom {

class DeckController;
class SewingCoilFX;

class DeckGame : public engine::Component, public DeckLink {
 public:
  static constexpr int kSlots = 7;
  static constexpr const char* kWarningClip = "Deck Place Warning";

  static inline DeckGame* instance = nullptr;

  std::vector<SewingCoilFX*> _coilobj;  // slot order: index i stands on slot i
  std::vector<int> _coilId;             // colour of each spool, parallel to _coilobj
  std::vector<int> UndoIDRecords;       // used as a stack (back = top)
  std::vector<engine::Ref<engine::Node>> UndoObjRecords;
  engine::Ref<engine::Node> DeckParent;  // slot markers; marker 6 has the warning clip
  engine::Ref<engine::Node> CoilParent;  // pool of hidden spools
  bool isWarningActive = false;
  DeckController* gameController = nullptr;
  static inline float CoilSpeed = 1;
  engine::Template CoilPS;  // burst played where a merged spool vanishes; may be empty
  engine::Ref<engine::Node> ExtraSpace;
  std::vector<SewingCoilFX*> Extra_CoilObj;
  int MergePoint = 0;

  // Booster availability (perk id, usable): 0 Undo, 1 Extra space. The booster bar listens
  // (and asks the rules for Magnet's, which follows both the deck and the board).
  static inline engine::Event<int, bool> updateStates;
  // The seventh slot filled without a merge and the extra row has room: the gameplay screen
  // opens the out-of-space offers (showOutOfMovesPanel) on this.
  static inline engine::Event<> outOfMoves;
  // Set by a mode whose full deck ends the board instead of offering room or failing the level
  // (Quick Weave): then a full deck pauses play and raises boardFilled, and nothing else.
  static inline bool fullEndsBoard = false;
  static inline engine::Event<> boardFilled;
  // The toast a spool the full deck cannot take shows (the deck fills, a parked spool or a
  // board coil finds no room).
  static void SayNoRoom();

  // A deck under `parent`: seven slot markers (each with a "Point" sprite child, marker 6
  // with an AnimationPlayer carrying the warning clip), a pool of `poolSize` hidden spools
  // and an extra row of seven hidden slots. Slots are 1.1 apart along x.
  static DeckGame* Create(engine::Node* parent, int poolSize = 24);

  void SetinToDeck(int ID, engine::Node* Coil, bool isExtra, engine::Vec3 CoilPos) override;
  void Arrived(int id, engine::Node* coil, const DeckModel::Arrival& arrival) override;
  void SetCoilBack(int index) override;

  // Boosters: Undo returns the last coil that came from the board; Extra space parks the
  // deck's last spools in the extra row (after 2 s when `isdelay`), from which a tap on a slot
  // brings one back.
  void Undo();
  // Magnet (PlayModel::Magnet): each pulled coil leaves its tile as a tap's does (the tile's
  // Pulled), its spool flies in, the last merges. A deck without room for the pull refuses
  // with the no-room toast and nothing moves; false then, and when there is nothing to pull.
  bool Magnet();
  void SetToExtraSpaceBtn(bool isdelay);
  engine::Routine SetExtraCoil(int space, bool delay);
  // How many spools Extra space moves for a deck of `count`.
  static int ExtraSpaceFor(int count) { return DeckModel::ExtraSpaceFor(count); }
  void SetDeckPointIcon(const engine::SpritePtr& icon);
  void ResetCoilFXObj(SewingCoilFX* OBJ);
  void UpdatePerk();
  void WarningCheck();

  engine::Routine SetDeck(bool CoilMatch, int ID, engine::Vec3 start, SewingCoilFX* Obj,
                          std::vector<SewingCoilFX*> Objs);
  engine::Routine RopeAnim(engine::Vec3 startPos, SewingCoilFX* target, engine::Color ropeColor,
                           std::function<void()> onComplete);
  engine::Routine MergeEffect(int ID, std::vector<SewingCoilFX*> Obj);
  engine::Routine StartAnim();

  engine::Vec3 SlotPosition(int index) const;
  // Where a finger taps extra slot `k` on screen; null without the slot or a camera.
  std::optional<engine::Vec2> ExtraTapPoint(int k) const;
  int CountOf(int ID) const;
  // The rules this deck shows: the play controller's, or its own without one.
  PlayModel& Rules();
  bool CallOperation(std::string_view name) override;

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  SewingCoilFX* TakeSpool(int ID);
  // Shows an arrival the rules made: the spool on its slot, the followers moved on, the merge,
  // the warning, the full deck.
  void Show(const DeckModel::Arrival& arrival, int ID, engine::Node* Coil, bool isExtra, engine::Vec3 CoilPos);
  // The lists as the rules hold them now; a row of parked pieces laid out by hand goes to them first.
  void Follow();
  void TakeExtraRow();
  void MoveIntoSlots(const std::vector<SewingCoilFX*>& spools, int from, bool extraRow);
  engine::Vec3 ExtraSlotPosition(int index) const;
  void CloseUpEarly(const SewingCoilFX* arrived);

  int pendingCloseUps_ = 0;  // merges whose gap has not closed yet
  PlayModel own_;            // the rules without a play controller
  engine::Color ColorOf(int ID) const;
};

}  // namespace loom
