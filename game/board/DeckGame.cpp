/*
 * Shows the deck: spools in a row of slots, the extra row above, the threads that fly to them and
 * the merges of three. The rules in PlayModel decide a change first; the code here mirrors it in
 * _coilobj and Extra_CoilObj, calls Follow to copy the rules' lists, and starts routines for the
 * slower visuals. The lists are therefore right at once while spools still move, and _coilobj must
 * match _coilId index by index. Spools come from the pool under CoilParent through TakeSpool and
 * return through ResetCoilFXObj.
 */
#include "game/board/DeckGame.h"

#include <memory>
#include <string>

#include "engine/app/FrameTimes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/HitBox.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDisplay.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenSystem.h"
#include "game/audio/SFXManager.h"
#include "game/board/BoardHost.h"
#include "game/board/Coil.h"
#include "game/board/ExtraCoil.h"
#include "game/board/DeckController.h"
#include "game/core/GlobalValues.h"
#include "game/board/Rope.h"
#include "game/board/RopeController.h"
#include "game/board/SewingCoilFX.h"
#include "game/board/TilesController.h"
#include "game/shell/Toast.h"

namespace loom {

using engine::Vec3;

namespace {

constexpr float kSlotPitch = 1.1f;
const engine::Color kWhite{1, 1, 1, 1};

// Relies on the Point node being the marker's first child, as Create builds it in both rows.
engine::SpriteDisplay* PointOf(engine::Node* marker) {
  if (!marker || marker->childCount() == 0) return nullptr;
  return marker->child(0)->Get<engine::SpriteDisplay>();
}

}  // namespace

void DeckGame::SayNoRoom() {
  if (Toast::instance) Toast::instance->Show("no Space Avaliable", 1.5f);
}

// Builds the whole node tree in code: the slots with their points, the pool, then the hidden extra
// row. The pool holds `poolSize` spools at the start, and Show can add to it.
DeckGame* DeckGame::Create(engine::Node* parent, int poolSize) {
  engine::Node* root = engine::Node::Create("DeckGame", parent);
  auto* deck = root->Add<DeckGame>();

  engine::Node* slots = engine::Node::Create("DeckParent", root);
  for (int i = 0; i < kSlots; ++i) {
    engine::Node* marker = engine::Node::Create("Slot" + std::to_string(i), slots);
    // Slot 3 stands on the row's origin; slot 0 is at -3 * 1.1 = -3.3.
    marker->transform().SetLocalPosition({(i - 3) * kSlotPitch, 0, 0});
    engine::Node* point = engine::Node::Create("Point", marker);
    point->Add<engine::SpriteDisplay>()->SetColor(kWhite);
    if (i == kSlots - 1) {
      // A red pulse on the last slot's point while the deck is nearly full.
      engine::AnimationClip clip(kWarningClip, 0.8f, engine::AnimationClip::Playback::Loop);
      clip.Track("Point", engine::AnimProperty::Custom)
          .SetSetter([](engine::Node& n, const engine::AnimValue& v) {
            if (auto* s = n.Get<engine::SpriteDisplay>()) s->SetColor(v.color());
          })
          .Key(0, kWhite)
          .Key(0.4f, engine::Color{1, 0.25f, 0.25f, 1})
          .Key(0.8f, kWhite);
      auto* player = marker->Add<engine::AnimationPlayer>();
      player->SetAutoPlay(false);  // white at rest: the pulse plays only while six spools stand
      player->AddClip(std::move(clip));
    }
  }
  deck->DeckParent = slots;

  engine::Node* pool = engine::Node::Create("CoilParent", root);
  for (int i = 0; i < poolSize; ++i) SewingCoilFX::Create(pool);
  deck->CoilParent = pool;

  engine::Node* extra = engine::Node::Create("ExtraSpace", root);
  extra->transform().SetLocalPosition({0, 1.6f, 0});
  for (int i = 0; i < kSlots; ++i) {
    engine::Node* slot = engine::Node::Create("Extra" + std::to_string(i), extra);
    slot->transform().SetLocalPosition({(i - 3) * kSlotPitch, 0, 0});
    // The tap target of the slot: a box around the spool that stands on it.
    auto* box = slot->Add<engine::HitBox>();
    box->SetCenter({0, 0.5f, 0});
    box->SetSize({1.05f, 1.4f, 1.05f});
    slot->Add<ExtraCoil>();
    engine::Node* point = engine::Node::Create("Point", slot);
    point->Add<engine::SpriteDisplay>()->SetColor(kWhite.WithAlpha(0.85f));
    // Extra slots start hidden and are opened one at a time as spools are parked on them.
    slot->SetShown(false);
  }
  deck->ExtraSpace = extra;
  return deck;
}

void DeckGame::Created() {
  // Both static pointers name the newest deck, which is why Destroyed clears each only if it still
  // names this one: a new deck may be created before the old one goes.
  instance = this;
  DeckLink::instance = this;
  // The extra row and the out-of-space offer live with this deck; a flag left by the last
  // level would let its slots or its revive act on this one.
  GlobalValues::isExtraSpaceBtnCheck = false;
  GlobalValues::SpaceOutAnim = false;
}

void DeckGame::Destroyed() {
  if (instance == this) instance = nullptr;
  if (DeckLink::instance == this) DeckLink::instance = nullptr;
}

// World position of a slot; a bad index or a missing row gives the origin rather than failing.
Vec3 DeckGame::SlotPosition(int index) const {
  if (!DeckParent || index < 0 || index >= DeckParent->childCount()) return Vec3{};
  return DeckParent->child(index)->transform().position();
}

std::optional<engine::Vec2> DeckGame::ExtraTapPoint(int k) const {
  engine::Camera* cam = engine::Camera::primary();
  if (!cam || !ExtraSpace || k < 0 || k >= ExtraSpace->childCount()) return std::nullopt;
  // Aims 0.6 above the slot's foot, inside the slot's hit box, which reaches from -0.2 to 1.2 in
  // height.
  Vec3 p = cam->ToScreen(ExtraSpace->child(k)->transform().position() + Vec3{0, 0.6f, 0});
  return engine::Vec2{p.x, p.y};
}

int DeckGame::CountOf(int ID) const {
  int n = 0;
  for (int c : _coilId) n += c == ID;
  return n;
}

// An id outside the level's table, or a deck without a controller, gives white.
engine::Color DeckGame::ColorOf(int ID) const {
  if (gameController) {
    const auto& colors = gameController->textureColor();
    if (ID >= 0 && ID < static_cast<int>(colors.size())) return colors[ID];
  }
  return kWhite;
}

// Takes the first free spool out of the pool and dresses it in the colour. Moving it to the pool's
// parent is what marks it as in use, so the pool's child count is the number of free spools.
// Returns null when none is left.
SewingCoilFX* DeckGame::TakeSpool(int ID) {
  if (!CoilParent || CoilParent->childCount() == 0) return nullptr;
  engine::Node* node = CoilParent->child(0);
  auto* fx = node->Get<SewingCoilFX>();
  if (!fx) return nullptr;
  node->SetShown(true);
  node->transform().SetParent(CoilParent->transform().parent());
  node->SetName(std::to_string(ID));
  fx->Init(ID);
  return fx;
}

void DeckGame::ResetCoilFXObj(SewingCoilFX* OBJ) {
  if (!OBJ || !CoilParent) return;
  OBJ->transform().SetParent(&CoilParent->transform());
  // Returned spools go to the back while TakeSpool takes from the front, so the one that has
  // rested longest is used next. A null spool is ignored above, which lets callers pass a spool
  // they may not have got.
  OBJ->transform().MoveToLast();
  OBJ->node()->SetShown(false);
}

void DeckGame::SetDeckPointIcon(const engine::SpritePtr& icon) {
  for (engine::Node* row : {DeckParent.get(), ExtraSpace.get()}) {
    if (!row) continue;
    for (int i = 0; i < row->childCount(); ++i)
      if (auto* point = PointOf(row->child(i))) point->SetSprite(icon);
  }
}

// With a board host, deck and board share one set of rules; without one, the deck runs on its own.
// Callers ask anew after a wait instead of keeping the reference.
PlayModel& DeckGame::Rules() { return BoardHost::instance ? BoardHost::instance->Rules() : own_; }

void DeckGame::TakeExtraRow() {
  // Extra_CoilObj is open to the boosters: a row of parked pieces laid out by hand is the row
  // the rules park against.
  PlayModel& rules = Rules();
  if (rules.Deck().Extra().size() == Extra_CoilObj.size()) return;
  std::vector<int> colours;
  // A null entry still holds its place in the row, with -1 for its colour.
  for (SewingCoilFX* fx : Extra_CoilObj) colours.push_back(fx ? fx->id : -1);
  rules.SetExtraRow(std::move(colours));
}

// Copies the rules' slots and undo records into the deck's own lists. Call it after a rule change
// that touches either, and change _coilobj to suit in the same step, or later indexes point at the
// wrong spool.
void DeckGame::Follow() {
  const DeckModel& d = Rules().Deck();
  _coilId = d.Slots();
  UndoIDRecords.clear();
  for (const DeckModel::Record& r : d.Records()) UndoIDRecords.push_back(r.index);
}

void DeckGame::SetinToDeck(int ID, engine::Node* Coil, bool isExtra, Vec3 CoilPos) {
  TakeExtraRow();
  PlayModel& rules = Rules();
  // Tested before Arrive, as is the pool below, so that the rules never place a spool this path
  // cannot show.
  if (rules.Deck().Count() > kSlots - 1) return;
  if (!CoilParent || CoilParent->childCount() == 0) {
    // The pool is scene content sized for the worst case; running dry is a scene fault.
    engine::Log::Error("DeckGame: no free spool in CoilParent for colour " + std::to_string(ID));
    return;
  }
  const DeckModel::Arrival arrival =
      rules.Arrive(ID, isExtra ? std::nullopt : std::optional<DeckModel::Record>(DeckModel::Record{}));
  Show(arrival, ID, Coil, isExtra, CoilPos);
}

void DeckGame::Arrived(int id, engine::Node* coil, const DeckModel::Arrival& arrival) {
  Show(arrival, id, coil, false, Vec3{});
}

// Puts on screen an arrival the rules have already accepted, whether from a tap, a pull or the
// extra row. The steps depend on their order: place the spool, close older gaps, take out a merge,
// Follow, then start the thread's flight.
void DeckGame::Show(const DeckModel::Arrival& arrival, int ID, engine::Node* Coil, bool isExtra, Vec3 CoilPos) {
  if (arrival.refused) return;
  SewingCoilFX* spool = TakeSpool(ID);
  if (!spool && CoilParent) {
    // A tap's spool is placed by the rules already: the deck makes one more rather than lose it.
    engine::Log::Error("DeckGame: no free spool in CoilParent for colour " + std::to_string(ID) + "; one more made");
    SewingCoilFX::Create(CoilParent.get());
    spool = TakeSpool(ID);
  }
  if (!spool) {
    engine::Log::Error("DeckGame: no spool pool; colour " + std::to_string(ID) + " is not shown");
    // The rules have changed even though nothing can be shown, so their lists are still copied.
    Follow();
    return;
  }

  // The spool joins the end of its colour's block (the spools after it move on one), or takes
  // the next free slot.
  const int a = arrival.index;
  const int n = static_cast<int>(_coilobj.size());
  if (arrival.inserted) {
    // With colours 1 1 2 standing, an arriving 1 goes in at index 2, and the 2 slides from slot 2
    // to slot 3.
    _coilobj.insert(_coilobj.begin() + a, spool);
    for (int i = a + 1; i <= n; ++i)
      engine::TweenMove(&_coilobj[i]->transform(), SlotPosition(i), 0.2f).Eased(engine::Ease::OutBack);
  } else {
    _coilobj.push_back(spool);
  }
  spool->transform().SetPosition(SlotPosition(a));

  Vec3 start = CoilPos;
  if (!isExtra) {
    // Pushed even when null, because Undo pops one entry here for each undo the rules carry out.
    UndoObjRecords.push_back(Coil);
    if (Coil) start = Coil->transform().position();
  }

  // A merge closes its gap 0.45 s after its tap; a spool arriving before then is placed by the
  // true list, so the others move up now instead of standing under it.
  if (pendingCloseUps_ > 0) CloseUpEarly(spool);

  if (arrival.merged) {
    ++pendingCloseUps_;
    UndoObjRecords.clear();
    // Index of the last of the three. Erasing from there downwards leaves the lower indexes valid:
    // with mergeFirst 2, the spools at 4, 3 and 2 go in that order. So members[1] is the middle
    // one, where MergeEffect gathers them.
    const int L = arrival.mergeFirst + 2;
    std::vector<SewingCoilFX*> members;
    for (int k = 0; k < 3; ++k) {
      SewingCoilFX* m = _coilobj[L - k];
      _coilobj.erase(_coilobj.begin() + (L - k));
      members.push_back(m);
      // The lift is relative, so it starts from wherever the spool is at that moment.
      engine::TweenMoveY(&m->transform(), 1.5f, 0.2f).Eased(engine::Ease::Linear).Relative();
    }
    Follow();
    StartRoutine(SetDeck(true, ID, start, spool, std::move(members)));
  } else {
    Follow();
    if (arrival.full) {
      // A full deck without a merge pauses the game. Then one of three things follows: the board
      // ends if fullEndsBoard is set, the extra row is offered if it has room, or the level fails.
      GlobalValues::isGamePause = true;
      if (fullEndsBoard) {
        SayNoRoom();
        boardFilled.Raise();
      } else if (!arrival.extraRowFull) {
        // Set before the event goes out, so a listener that clears the flag at once is not
        // overruled and the hint loop never starts turning.
        GlobalValues::SpaceOutAnim = true;
        SayNoRoom();
        outOfMoves.Raise();
        StartRoutine(StartAnim());
      } else if (gameController) {
        gameController->ShowFailPanel();
      } else {
        engine::Log::Warning("DeckGame: deck and extra row full but no play controller to fail");
      }
    } else if (arrival.count == kSlots - 1 && !isWarningActive) {
      isWarningActive = true;
      if (auto* p = DeckParent ? DeckParent->child(kSlots - 1)->Get<engine::AnimationPlayer>()
                               : nullptr)
        p->Play(kWarningClip);
      CallLater("WarningCheck", 0.25f);
    }
    StartRoutine(SetDeck(false, ID, start, spool, {}));
  }
  UpdatePerk();
}

// Slides the standing spools to the slots of their current indexes, leaving out the new one, which
// Show has just placed.
void DeckGame::CloseUpEarly(const SewingCoilFX* arrived) {
  for (int i = 0; i < static_cast<int>(_coilobj.size()); ++i) {
    SewingCoilFX* fx = _coilobj[i];
    if (fx == arrived) continue;
    engine::KillTweens(&fx->transform());
    engine::TweenMove(&fx->transform(), SlotPosition(i), 0.2f).Eased(engine::Ease::OutBack);
  }
}

Vec3 DeckGame::ExtraSlotPosition(int index) const {
  // Falls back to the deck's own slot position when the extra row has no such slot.
  if (!ExtraSpace || index < 0 || index >= ExtraSpace->childCount()) return SlotPosition(index);
  return ExtraSpace->child(index)->transform().position();
}

// Moves the spools from index `from` onwards to their slots; those before it have not changed
// place. Old tweens are stopped first, so two of them never pull one spool to different slots.
void DeckGame::MoveIntoSlots(const std::vector<SewingCoilFX*>& spools, int from, bool extraRow) {
  for (int i = from; i < static_cast<int>(spools.size()); ++i) {
    engine::KillTweens(&spools[i]->transform());
    engine::TweenMove(&spools[i]->transform(), extraRow ? ExtraSlotPosition(i) : SlotPosition(i), 0.2f)
        .Eased(engine::Ease::OutBack);
  }
}

// The rules take the move back first; the spool then shrinks away, the coil winds up again on the
// board and the later spools close the gap.
void DeckGame::Undo() {
  const UndoResult u = Rules().Undo();
  if (!u.done) {
    if (Toast::instance) Toast::instance->Show("Undo Not Available", 1.5f);
    return;
  }
  // Popped before the stale check, so this list stays level with the rules' records even when
  // there is no spool to remove.
  engine::Ref<engine::Node> coil = UndoObjRecords.empty() ? engine::Ref<engine::Node>() : UndoObjRecords.back();
  if (!UndoObjRecords.empty()) UndoObjRecords.pop_back();
  Follow();
  if (u.staleRecord) {
    engine::Log::Error("DeckGame: the Undo record of colour " + std::to_string(u.colour) +
                       " names a spool that has left the deck");
    UpdatePerk();
    return;
  }
  SewingCoilFX* spool = _coilobj[static_cast<std::size_t>(u.deckIndex)];
  _coilobj.erase(_coilobj.begin() + u.deckIndex);
  UpdatePerk();
  spool->Unwinding(2);
  engine::KillTweens(&spool->transform());
  // The spool is already out of _coilobj, so it can shrink for 0.5 s without holding a slot; only
  // then does it go back to the pool.
  engine::TweenScale(&spool->transform(), 0.f, 0.5f).WhenDone([this, spool] { ResetCoilFXObj(spool); });
  if (engine::Node* c = coil.get())
    if (auto* piece = c->Get<loom::Coil>()) piece->CoilWind(u.cell >= 0 ? &u.reversal : nullptr);
  // Taking index 2 out of five spools moves those at 3 and 4 to slots 2 and 3.
  MoveIntoSlots(_coilobj, u.deckIndex, false);
}

// Returns true only when coils were pulled, so a caller can tell whether the booster did anything.
// The board is checked before the rules are asked, because they change as soon as they answer.
bool DeckGame::Magnet() {
  BoardHost* host = BoardHost::instance;
  engine::Node* board = host ? host->rulesBoard.get() : nullptr;
  if (!board) return false;
  const MagnetResult r = Rules().Magnet();
  if (r.kind == MagnetResult::Kind::NoRoom) SayNoRoom();
  if (r.kind != MagnetResult::Kind::Pulled) return false;
  SFXManager::PlayCue(SoundType::TapCoil);
  for (const MagnetResult::Pull& p : r.pulls) {
    engine::Node* cell = p.cell < board->childCount() ? board->child(p.cell) : nullptr;
    // Departure and arrival are already settled in the rules; the tile only plays them out.
    if (auto* tile = cell ? cell->Get<TilesController>() : nullptr) tile->Pulled(p.departure, p.arrival);
  }
  return true;
}

void DeckGame::SetToExtraSpaceBtn(bool isdelay) {
  TakeExtraRow();
  // Gives the number of spools to park. The recorded coils are dropped with it, so an Undo after
  // this finds none of the earlier ones.
  const int space = Rules().BeginExtraSpace();
  UndoObjRecords.clear();
  Follow();
  UpdatePerk();
  StartRoutine(SetExtraCoil(space, isdelay));
}

// Parks up to `space` spools, one after another, from the end of the deck. Each one's thread must
// land before the next leaves.
engine::Routine DeckGame::SetExtraCoil(int space, bool delay) {
  TakeExtraRow();
  if (Rules().Deck().ExtraRowFull()) {
    if (Toast::instance) Toast::instance->Show("Not Extra Space Available!", 1.5f);
    co_return;
  }
  if (delay) co_await engine::WaitSeconds(2.f);
  for (int r = 0; r < space; ++r) {
    TakeExtraRow();
    PlayModel& rules = Rules();
    // Asked again on each turn, since the deck may have changed during the last flight. ParkLast
    // below is read without a test and relies on this check.
    if (rules.Deck().Count() == 0 || rules.Deck().ExtraRowFull()) break;
    if (!CoilParent || CoilParent->childCount() == 0) {
      engine::Log::Error("DeckGame: no free spool in CoilParent for the extra row (colour " +
                         std::to_string(rules.Deck().Slots().back()) + ")");
      co_return;
    }
    const std::optional<DeckModel::Park> park = rules.ParkLast();
    GlobalValues::isExtraSpaceBtnCheck = true;
    const int k = park->extraSlot;
    if (ExtraSpace && k < ExtraSpace->childCount()) ExtraSpace->child(k)->SetShown(true);
    const int c = park->colour;
    SewingCoilFX* M = _coilobj.back();
    _coilobj.pop_back();
    Follow();
    // The parked spool is a second one from the pool: the old one unwinds in the deck while the
    // new one winds up in the extra row, so both are in use for a while.
    SewingCoilFX* parked = TakeSpool(c);
    parked->transform().SetPosition(ExtraSlotPosition(k));
    M->Unwinding(1.2f);
    Extra_CoilObj.push_back(parked);
    UpdatePerk();
    // The flight and this routine run side by side and share the flag; shared ownership keeps it
    // alive whichever of them ends first.
    auto done = std::make_shared<bool>(false);
    StartRoutine(RopeAnim(M->transform().position(), parked, ColorOf(c), [done] { *done = true; }));
    auto flown = [done] { return *done; };
    co_await engine::WaitUntil(flown);
    engine::KillTweens(&M->transform());
    engine::TweenScale(&M->transform(), 0.f, 0.5f).WhenDone([this, M] { ResetCoilFXObj(M); });
  }
}

// Sends a parked spool back to the deck. The rules have taken it off their row by the time they
// accept, so the erase below brings Extra_CoilObj level again.
void DeckGame::SetCoilBack(int index) {
  TakeExtraRow();
  const PlayModel::Return back = Rules().ReturnFromExtra(index);
  // An empty slot (the hint loop shows one) takes no tap.
  if (back.kind == PlayModel::Return::Kind::Ignored) return;
  // A full deck would refuse the spool after it left the row: it stays parked instead.
  if (back.kind == PlayModel::Return::Kind::NoRoom) {
    SayNoRoom();
    return;
  }
  SewingCoilFX* M = Extra_CoilObj[static_cast<std::size_t>(index)];
  Extra_CoilObj.erase(Extra_CoilObj.begin() + index);
  M->Unwinding(1.25f);
  // Read while the old spool still stands there: it is where the thread to the new spool in the
  // deck starts.
  const Vec3 P = M->transform().position();
  engine::KillTweens(&M->transform());
  engine::TweenScale(&M->transform(), 0.f, 0.5f).WhenDone([this, M] { ResetCoilFXObj(M); });
  Show(back.arrival, back.colour, nullptr, true, P);
  if (Extra_CoilObj.empty()) {
    GlobalValues::isExtraSpaceBtnCheck = false;
    if (ExtraSpace && ExtraSpace->childCount() > 0) ExtraSpace->child(0)->SetShown(false);
  } else {
    // With three parked and index 0 tapped, the other two slide to slots 0 and 1, and slots from 2
    // on are hidden.
    MoveIntoSlots(Extra_CoilObj, index, true);
    if (ExtraSpace)
      for (int k = static_cast<int>(Extra_CoilObj.size()); k < ExtraSpace->childCount(); ++k)
        ExtraSpace->child(k)->SetShown(false);
  }
  UpdatePerk();
}

// Listeners get a button number and whether it can be used: 0 is Undo, 1 is the extra row.
void DeckGame::UpdatePerk() {
  const PlayModel& rules = Rules();
  updateStates.Raise(0, rules.Usable(BoosterId::Undo));
  updateStates.Raise(1, rules.Usable(BoosterId::ExtraSpace));
}

void DeckGame::WarningCheck() {
  // Calls itself again every 0.25 s while at most one slot is free, then ends the pulse. Polling
  // spares each path that removes a spool from having to stop the warning.
  if (static_cast<int>(_coilobj.size()) > kSlots - 2) {
    CallLater("WarningCheck", 0.25f);
    return;
  }
  isWarningActive = false;
  if (!DeckParent) return;
  engine::Node* marker = DeckParent->child(kSlots - 1);
  if (auto* p = marker->Get<engine::AnimationPlayer>()) p->Stop();
  // Stopping can leave the point part way to red, so its colour is set back by hand.
  if (auto* point = PointOf(marker)) point->SetColor(kWhite);
}

bool DeckGame::CallOperation(std::string_view name) {
  // The string has to match the one given to CallLater; change both together.
  if (name == "WarningCheck") {
    WarningCheck();
    return true;
  }
  return Component::CallOperation(name);
}

// Waits for the thread to land and then starts the merge, if there is one. The merging spools left
// _coilobj before this began, so later arrivals cannot shift them.
engine::Routine DeckGame::SetDeck(bool CoilMatch, int ID, Vec3 start, SewingCoilFX* Obj,
                                  std::vector<SewingCoilFX*> Objs) {
  auto done = std::make_shared<bool>(false);
  StartRoutine(RopeAnim(start, Obj, ColorOf(ID), [done] { *done = true; }));
  auto arrived = [done] { return *done; };
  co_await engine::WaitUntil(arrived);
  if (CoilMatch) StartRoutine(MergeEffect(ID, std::move(Objs)));
}

// Flies a thread from startPos to the spool in five steps of 0.05 s, 0.25 s in all, and then calls
// onComplete. Callers wait on that call, so it is made even without a spool or a rope.
engine::Routine DeckGame::RopeAnim(Vec3 startPos, SewingCoilFX* target, engine::Color ropeColor,
                                   std::function<void()> onComplete) {
  // Held as references and tested on use, because either object can be gone after a wait.
  engine::Ref<SewingCoilFX> spool = target;
  if (spool) spool->Winding(3);
  Rope* rope = RopeController::instance ? RopeController::instance->GetAvailableRope() : nullptr;
  engine::Ref<Rope> thread = rope;
  if (thread) {
    thread->node()->SetShown(true);
    thread->InitRope(startPos, ropeColor, true);
  }
  // The end is fixed at the start of the flight, a little above the spool.
  const Vec3 end = (spool ? spool->transform().position() : startPos) + Vec3{0, 1, 0};
  for (int i = 0; i < 5; ++i) {
    // No free rope: the flight keeps its timing without a thread, so its merge goes ahead.
    if (thread) thread->MoveToTarget(end, i == 4);
    co_await engine::WaitSeconds(0.05f);
  }
  if (onComplete) onComplete();
}

// Plays the merge of three spools already taken out of the lists: one is kept and unwound into the
// weave while the other two shrink into the middle. The deck closes up after 0.2 s, without
// waiting for the weave.
engine::Routine DeckGame::MergeEffect(int ID, std::vector<SewingCoilFX*> Obj) {
  engine::FrameTimes::Note("merge");
  MergePoint = MergePoint + 1;
  // MergePoint picks which of the three is kept, so it must stay from 0 to 2. It steps up by one
  // each merge and is drawn at random once it passes 2.
  if (MergePoint >= 3) MergePoint = engine::Random::Range(0, 3);
  const int v = MergePoint;
  SewingCoilFX* kept = Obj[v];
  SFXManager::PlayCue(SoundType::MergeCoil);

  auto woven = std::make_shared<bool>(false);
  if (gameController) {
    StartRoutine(gameController->GeneratingColorGrid(ID, kept->node(), [woven] { *woven = true; }));
  } else {
    // With nobody to weave, the flag is set here; otherwise the wait below would never end and the
    // kept spool would never return to the pool.
    engine::Log::Warning("DeckGame: merge of colour " + std::to_string(ID) +
                         " with no play controller to weave it");
    *woven = true;
  }
  kept->Unwinding(CoilSpeed);

  const Vec3 meet = Obj[1]->transform().position();
  // The two that are not kept: for v = 2 these are 0 and 1.
  for (int k : {(v + 1) % 3, (v + 2) % 3}) {
    SewingCoilFX* other = Obj[k];
    engine::TweenMove(&other->transform(), meet, 0.2f);
    engine::TweenScale(&other->transform(), 0.f, 0.25f).WhenDone([this, other] {
      ResetCoilFXObj(other);
    });
  }
  co_await engine::WaitSeconds(0.2f);
  // This merge's gap is closing now, so arrivals no longer need to close it early on its account.
  if (pendingCloseUps_ > 0) --pendingCloseUps_;
  for (int i = 0; i < static_cast<int>(_coilobj.size()); ++i) {
    // Tweens are stopped before the spools are set on their slots; one still running would carry
    // its spool off again.
    engine::KillTweens(&_coilobj[i]->transform());
    _coilobj[i]->transform().SetPosition(SlotPosition(i));
  }

  auto isWoven = [woven] { return *woven; };
  co_await engine::WaitUntil(isWoven);
  if (CoilPS) {
    engine::Node* burst = engine::Spawn(CoilPS, node());
    if (burst) {
      burst->transform().SetPosition(kept->transform().position());
      // The burst is removed after 2 s, on its own clock.
      engine::Destroy(burst, 2.f);
    }
  }
  engine::TweenScale(&kept->transform(), 0.f, 0.5f).WhenDone([this, kept] { ResetCoilFXObj(kept); });
}

engine::Routine DeckGame::StartAnim() {
  const int e = static_cast<int>(Extra_CoilObj.size());
  if (_coilobj.empty()) co_return;
  const int L = static_cast<int>(_coilobj.size()) - 1;
  // The colour and spool are read before the first wait, while both lists still describe the full
  // deck.
  const int c = _coilId[L];
  engine::Ref<SewingCoilFX> hidden = _coilobj[L];
  co_await engine::WaitSeconds(1.f);

  engine::Node* slot = ExtraSpace && e < ExtraSpace->childCount() ? ExtraSpace->child(e) : nullptr;
  engine::Ref<engine::Node> extraSlot = slot;
  Vec3 deckPos = hidden ? hidden->transform().position() : SlotPosition(L);
  if (hidden) hidden->node()->SetShown(false);
  SewingCoilFX* deckGhost = TakeSpool(c);
  SewingCoilFX* extraGhost = TakeSpool(c);
  if (!deckGhost || !extraGhost) {
    engine::Log::Error("DeckGame: no free spools for the out-of-space hint");
    // Either one may be null here; the pool ignores null and takes back the one that was found.
    ResetCoilFXObj(deckGhost);
    ResetCoilFXObj(extraGhost);
    if (hidden) hidden->node()->SetShown(true);
    co_return;
  }
  engine::Ref<SewingCoilFX> ghostA = deckGhost, ghostB = extraGhost;
  deckGhost->transform().SetPosition(deckPos);
  extraGhost->transform().SetPosition(extraSlot ? extraSlot->transform().position()
                                                : deckPos + Vec3{0, 1.6f, 0});
  extraGhost->node()->SetShown(false);
  co_await engine::WaitSeconds(1.f);

  if (ghostB) ghostB->node()->SetShown(true);
  if (extraSlot) extraSlot->SetShown(true);
  bool forward = true;
  while (GlobalValues::SpaceOutAnim && ghostA && ghostB) {
    SewingCoilFX* from = forward ? ghostA.get() : ghostB.get();
    SewingCoilFX* to = forward ? ghostB.get() : ghostA.get();
    if (forward && extraSlot) extraSlot->SetShown(true);
    from->Unwinding(3);
    auto done = std::make_shared<bool>(false);
    StartRoutine(RopeAnim(from->transform().position(), to, ColorOf(c), [done] { *done = true; }));
    // Also wakes when the flag is cleared, so the hint can end in the middle of a flight.
    auto flownOrCleared = [done] { return *done || !GlobalValues::SpaceOutAnim; };
    co_await engine::WaitUntil(flownOrCleared);
    if (!GlobalValues::SpaceOutAnim) break;
    if (!forward && extraSlot) extraSlot->SetShown(false);
    auto cleared = [] { return !GlobalValues::SpaceOutAnim; };
    // Rests 2 s in steps of 0.05 s, so clearing the flag ends the hint within one step instead of
    // after the whole pause.
    for (float t = 0; t < 2.f && !cleared(); t += 0.05f) co_await engine::WaitSeconds(0.05f);
    if (cleared()) break;
    forward = !forward;
  }
  ResetCoilFXObj(ghostA.get());
  ResetCoilFXObj(ghostB.get());
  if (hidden) hidden->node()->SetShown(true);
}

}  // namespace loom
