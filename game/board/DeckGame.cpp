#include "game/board/DeckGame.h"

#include <memory>
#include <string>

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
#include "game/board/Coil.h"
#include "game/board/ExtraCoil.h"
#include "game/board/DeckController.h"
#include "game/core/GlobalValues.h"
#include "game/board/Rope.h"
#include "game/board/RopeController.h"
#include "game/board/SewingCoilFX.h"
#include "game/shell/Toast.h"

namespace loom {

using engine::Vec3;

namespace {

constexpr float kSlotPitch = 1.1f;
const engine::Color kWhite{1, 1, 1, 1};

engine::SpriteDisplay* PointOf(engine::Node* marker) {
  if (!marker || marker->childCount() == 0) return nullptr;
  return marker->child(0)->Get<engine::SpriteDisplay>();
}

}  // namespace

DeckGame* DeckGame::Create(engine::Node* parent, int poolSize) {
  engine::Node* root = engine::Node::Create("DeckGame", parent);
  auto* deck = root->Add<DeckGame>();

  engine::Node* slots = engine::Node::Create("DeckParent", root);
  for (int i = 0; i < kSlots; ++i) {
    engine::Node* marker = engine::Node::Create("Slot" + std::to_string(i), slots);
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
    slot->SetShown(false);
  }
  deck->ExtraSpace = extra;
  return deck;
}

void DeckGame::Created() {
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

Vec3 DeckGame::SlotPosition(int index) const {
  if (!DeckParent || index < 0 || index >= DeckParent->childCount()) return Vec3{};
  return DeckParent->child(index)->transform().position();
}

std::optional<engine::Vec2> DeckGame::ExtraTapPoint(int k) const {
  engine::Camera* cam = engine::Camera::primary();
  if (!cam || !ExtraSpace || k < 0 || k >= ExtraSpace->childCount()) return std::nullopt;
  Vec3 p = cam->ToScreen(ExtraSpace->child(k)->transform().position() + Vec3{0, 0.6f, 0});
  return engine::Vec2{p.x, p.y};
}

int DeckGame::CountOf(int ID) const {
  int n = 0;
  for (int c : _coilId) n += c == ID;
  return n;
}

engine::Color DeckGame::ColorOf(int ID) const {
  if (gameController) {
    const auto& colors = gameController->textureColor();
    if (ID >= 0 && ID < static_cast<int>(colors.size())) return colors[ID];
  }
  return kWhite;
}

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

void DeckGame::SetinToDeck(int ID, engine::Node* Coil, bool isExtra, Vec3 CoilPos) {
  if (static_cast<int>(_coilobj.size()) > kSlots - 1) return;
  SewingCoilFX* spool = TakeSpool(ID);
  if (!spool) {
    // The pool is scene content sized for the worst case; running dry is a scene fault.
    engine::Log::Error("DeckGame: no free spool in CoilParent for colour " + std::to_string(ID));
    return;
  }

  // Join the end of this colour's block, or take the next free slot.
  const int n = static_cast<int>(_coilobj.size());
  int last = -1;
  for (int i = 0; i < n; ++i)
    if (_coilId[i] == ID) last = i;
  int a = n;
  if (last >= 0 && last != n - 1) {
    a = last + 1;
    _coilId.insert(_coilId.begin() + a, ID);
    _coilobj.insert(_coilobj.begin() + a, spool);
    for (int i = a + 1; i <= n; ++i)
      engine::TweenMove(&_coilobj[i]->transform(), SlotPosition(i), 0.2f)
          .Eased(engine::Ease::OutBack);
  } else {
    _coilId.push_back(ID);
    _coilobj.push_back(spool);
  }
  spool->transform().SetPosition(SlotPosition(a));

  // Records hold deck indices: an insertion before an entry moves it on one slot.
  for (int& r : UndoIDRecords)
    if (r >= a) ++r;
  Vec3 start = CoilPos;
  if (!isExtra) {
    UndoIDRecords.push_back(a);
    UndoObjRecords.push_back(Coil);
    if (Coil) start = Coil->transform().position();
  }

  // A merge closes its gap 0.45 s after its tap; a spool arriving before then is placed by the
  // true list, so the others move up now instead of standing under it.
  if (pendingCloseUps_ > 0) CloseUpEarly(spool);

  const int count = static_cast<int>(_coilobj.size());
  if (CountOf(ID) == 3) {
    ++pendingCloseUps_;
    UndoIDRecords.clear();
    UndoObjRecords.clear();
    int L = -1;
    for (int i = 0; i < count; ++i)
      if (_coilId[i] == ID) L = i;
    std::vector<SewingCoilFX*> members;
    for (int k = 0; k < 3; ++k) {
      SewingCoilFX* m = _coilobj[L - k];
      _coilobj.erase(_coilobj.begin() + (L - k));
      _coilId.erase(_coilId.begin() + (L - k));
      members.push_back(m);
      engine::TweenMoveY(&m->transform(), 1.5f, 0.2f).Eased(engine::Ease::Linear).Relative();
    }
    StartRoutine(SetDeck(true, ID, start, spool, std::move(members)));
  } else {
    if (count == kSlots) {
      GlobalValues::isGamePause = true;
      if (static_cast<int>(Extra_CoilObj.size()) <= kSlots - 1) {
        GlobalValues::SpaceOutAnim = true;
        if (Toast::instance) Toast::instance->Show("no Space Avaliable", 1.5f);
        outOfMoves.Raise();
        StartRoutine(StartAnim());
      } else if (gameController) {
        gameController->ShowFailPanel();
      } else {
        engine::Log::Warning("DeckGame: deck and extra row full but no play controller to fail");
      }
    } else if (count == kSlots - 1 && !isWarningActive) {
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

void DeckGame::CloseUpEarly(const SewingCoilFX* arrived) {
  for (int i = 0; i < static_cast<int>(_coilobj.size()); ++i) {
    SewingCoilFX* fx = _coilobj[i];
    if (fx == arrived) continue;
    engine::KillTweens(&fx->transform());
    engine::TweenMove(&fx->transform(), SlotPosition(i), 0.2f).Eased(engine::Ease::OutBack);
  }
}

Vec3 DeckGame::ExtraSlotPosition(int index) const {
  if (!ExtraSpace || index < 0 || index >= ExtraSpace->childCount()) return SlotPosition(index);
  return ExtraSpace->child(index)->transform().position();
}

void DeckGame::MoveIntoSlots(const std::vector<SewingCoilFX*>& spools, int from, bool extraRow) {
  for (int i = from; i < static_cast<int>(spools.size()); ++i) {
    engine::KillTweens(&spools[i]->transform());
    engine::TweenMove(&spools[i]->transform(), extraRow ? ExtraSlotPosition(i) : SlotPosition(i), 0.2f)
        .Eased(engine::Ease::OutBack);
  }
}

void DeckGame::Undo() {
  if (UndoIDRecords.empty()) {
    if (Toast::instance) Toast::instance->Show("Undo Not Available", 1.5f);
    return;
  }
  const int i = UndoIDRecords.back();
  UndoIDRecords.pop_back();
  engine::Ref<engine::Node> coil = UndoObjRecords.empty() ? engine::Ref<engine::Node>() : UndoObjRecords.back();
  if (!UndoObjRecords.empty()) UndoObjRecords.pop_back();
  if (i < 0 || i >= static_cast<int>(_coilobj.size())) {
    engine::Log::Error("DeckGame: Undo record " + std::to_string(i) + " is outside the deck");
    UpdatePerk();
    return;
  }
  for (int& r : UndoIDRecords)
    if (r > i) --r;
  SewingCoilFX* spool = _coilobj[i];
  _coilobj.erase(_coilobj.begin() + i);
  _coilId.erase(_coilId.begin() + i);
  UpdatePerk();
  spool->Unwinding(2);
  engine::KillTweens(&spool->transform());
  engine::TweenScale(&spool->transform(), 0.f, 0.5f).WhenDone([this, spool] { ResetCoilFXObj(spool); });
  if (engine::Node* c = coil.get())
    if (auto* piece = c->Get<loom::Coil>()) piece->CoilWind();
  MoveIntoSlots(_coilobj, i, false);
}

int DeckGame::ExtraSpaceFor(int count) {
  switch (count) {
    case 3: return 1;
    case 4:
    case 5: return 2;
    case 6: return 3;
    default: return 1;
  }
}

void DeckGame::SetToExtraSpaceBtn(bool isdelay) {
  UndoIDRecords.clear();
  UndoObjRecords.clear();
  UpdatePerk();
  StartRoutine(SetExtraCoil(ExtraSpaceFor(static_cast<int>(_coilobj.size())), isdelay));
}

engine::Routine DeckGame::SetExtraCoil(int space, bool delay) {
  if (static_cast<int>(Extra_CoilObj.size()) > kSlots - 1) {
    if (Toast::instance) Toast::instance->Show("Not Extra Space Available!", 1.5f);
    co_return;
  }
  if (delay) co_await engine::WaitSeconds(2.f);
  for (int r = 0; r < space && !_coilobj.empty() && static_cast<int>(Extra_CoilObj.size()) <= kSlots - 1; ++r) {
    GlobalValues::isExtraSpaceBtnCheck = true;
    const int k = static_cast<int>(Extra_CoilObj.size());
    if (ExtraSpace && k < ExtraSpace->childCount()) ExtraSpace->child(k)->SetShown(true);
    const int c = _coilId.back();
    SewingCoilFX* M = _coilobj.back();
    _coilId.pop_back();
    _coilobj.pop_back();
    SewingCoilFX* parked = TakeSpool(c);
    if (!parked) {
      engine::Log::Error("DeckGame: no free spool in CoilParent for the extra row (colour " + std::to_string(c) + ")");
      _coilId.push_back(c);
      _coilobj.push_back(M);
      co_return;
    }
    parked->transform().SetPosition(ExtraSlotPosition(k));
    M->Unwinding(1.2f);
    Extra_CoilObj.push_back(parked);
    UpdatePerk();
    auto done = std::make_shared<bool>(false);
    StartRoutine(RopeAnim(M->transform().position(), parked, ColorOf(c), [done] { *done = true; }));
    auto flown = [done] { return *done; };
    co_await engine::WaitUntil(flown);
    engine::KillTweens(&M->transform());
    engine::TweenScale(&M->transform(), 0.f, 0.5f).WhenDone([this, M] { ResetCoilFXObj(M); });
  }
}

void DeckGame::SetCoilBack(int index) {
  // An empty slot (the hint loop shows one) takes no tap.
  if (index < 0 || index >= static_cast<int>(Extra_CoilObj.size())) return;
  // A full deck would refuse the spool after it left the row: it stays parked instead.
  if (static_cast<int>(_coilobj.size()) >= kSlots) {
    if (Toast::instance) Toast::instance->Show("no Space Avaliable", 1.5f);
    return;
  }
  SewingCoilFX* M = Extra_CoilObj[static_cast<std::size_t>(index)];
  Extra_CoilObj.erase(Extra_CoilObj.begin() + index);
  const int c = M->id;
  M->Unwinding(1.25f);
  const Vec3 P = M->transform().position();
  engine::KillTweens(&M->transform());
  engine::TweenScale(&M->transform(), 0.f, 0.5f).WhenDone([this, M] { ResetCoilFXObj(M); });
  SetinToDeck(c, nullptr, true, P);
  if (Extra_CoilObj.empty()) {
    GlobalValues::isExtraSpaceBtnCheck = false;
    if (ExtraSpace && ExtraSpace->childCount() > 0) ExtraSpace->child(0)->SetShown(false);
  } else {
    MoveIntoSlots(Extra_CoilObj, index, true);
    if (ExtraSpace)
      for (int k = static_cast<int>(Extra_CoilObj.size()); k < ExtraSpace->childCount(); ++k)
        ExtraSpace->child(k)->SetShown(false);
  }
  UpdatePerk();
}

void DeckGame::UpdatePerk() {
  updateStates.Raise(0, !UndoIDRecords.empty());
  updateStates.Raise(1, !_coilobj.empty() && static_cast<int>(Extra_CoilObj.size()) < kSlots);
}

void DeckGame::WarningCheck() {
  if (static_cast<int>(_coilobj.size()) > kSlots - 2) {
    CallLater("WarningCheck", 0.25f);
    return;
  }
  isWarningActive = false;
  if (!DeckParent) return;
  engine::Node* marker = DeckParent->child(kSlots - 1);
  if (auto* p = marker->Get<engine::AnimationPlayer>()) p->Stop();
  if (auto* point = PointOf(marker)) point->SetColor(kWhite);
}

bool DeckGame::CallOperation(std::string_view name) {
  if (name == "WarningCheck") {
    WarningCheck();
    return true;
  }
  return Component::CallOperation(name);
}

engine::Routine DeckGame::SetDeck(bool CoilMatch, int ID, Vec3 start, SewingCoilFX* Obj,
                                  std::vector<SewingCoilFX*> Objs) {
  auto done = std::make_shared<bool>(false);
  StartRoutine(RopeAnim(start, Obj, ColorOf(ID), [done] { *done = true; }));
  auto arrived = [done] { return *done; };
  co_await engine::WaitUntil(arrived);
  if (CoilMatch) StartRoutine(MergeEffect(ID, std::move(Objs)));
}

engine::Routine DeckGame::RopeAnim(Vec3 startPos, SewingCoilFX* target, engine::Color ropeColor,
                                   std::function<void()> onComplete) {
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

engine::Routine DeckGame::MergeEffect(int ID, std::vector<SewingCoilFX*> Obj) {
  MergePoint = MergePoint + 1;
  if (MergePoint >= 3) MergePoint = engine::Random::Range(0, 3);
  const int v = MergePoint;
  SewingCoilFX* kept = Obj[v];
  SFXManager::PlayCue(SoundType::MergeCoil);

  auto woven = std::make_shared<bool>(false);
  if (gameController) {
    StartRoutine(gameController->GeneratingColorGrid(ID, kept->node(), [woven] { *woven = true; }));
  } else {
    engine::Log::Warning("DeckGame: merge of colour " + std::to_string(ID) +
                         " with no play controller to weave it");
    *woven = true;
  }
  kept->Unwinding(CoilSpeed);

  const Vec3 meet = Obj[1]->transform().position();
  for (int k : {(v + 1) % 3, (v + 2) % 3}) {
    SewingCoilFX* other = Obj[k];
    engine::TweenMove(&other->transform(), meet, 0.2f);
    engine::TweenScale(&other->transform(), 0.f, 0.25f).WhenDone([this, other] {
      ResetCoilFXObj(other);
    });
  }
  co_await engine::WaitSeconds(0.2f);
  if (pendingCloseUps_ > 0) --pendingCloseUps_;
  for (int i = 0; i < static_cast<int>(_coilobj.size()); ++i) {
    engine::KillTweens(&_coilobj[i]->transform());
    _coilobj[i]->transform().SetPosition(SlotPosition(i));
  }

  auto isWoven = [woven] { return *woven; };
  co_await engine::WaitUntil(isWoven);
  if (CoilPS) {
    engine::Node* burst = engine::Spawn(CoilPS, node());
    if (burst) {
      burst->transform().SetPosition(kept->transform().position());
      engine::Destroy(burst, 2.f);
    }
  }
  engine::TweenScale(&kept->transform(), 0.f, 0.5f).WhenDone([this, kept] { ResetCoilFXObj(kept); });
}

engine::Routine DeckGame::StartAnim() {
  const int e = static_cast<int>(Extra_CoilObj.size());
  if (_coilobj.empty()) co_return;
  const int L = static_cast<int>(_coilobj.size()) - 1;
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
    auto flownOrCleared = [done] { return *done || !GlobalValues::SpaceOutAnim; };
    co_await engine::WaitUntil(flownOrCleared);
    if (!GlobalValues::SpaceOutAnim) break;
    if (!forward && extraSlot) extraSlot->SetShown(false);
    auto cleared = [] { return !GlobalValues::SpaceOutAnim; };
    for (float t = 0; t < 2.f && !cleared(); t += 0.05f) co_await engine::WaitSeconds(0.05f);
    if (cleared()) break;
    forward = !forward;
  }
  ResetCoilFXObj(ghostA.get());
  ResetCoilFXObj(ghostB.get());
  if (hidden) hidden->node()->SetShown(true);
}

}  // namespace loom
