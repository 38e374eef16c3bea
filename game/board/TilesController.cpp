#include "game/board/TilesController.h"

#include <cstdlib>

#include <string>

#include "engine/core/Transform.h"
#include "game/audio/SFXManager.h"
#include "game/board/BoardHost.h"
#include "game/board/Coil.h"
#include "game/board/CoilLock.h"
#include "game/board/DeckGame.h"
#include "game/core/GlobalValues.h"

namespace loom {

namespace {

// The coil that stands on a cell now: a lock still playing its unlock has already put its open
// coil beside itself, so look past the lock rather than at the second child only.
Coil* StandingCoil(engine::Node* cell) {
  for (int i = 1; cell && i < cell->childCount(); ++i) {
    engine::Node* child = cell->child(i);
    if (child->IsDestroying()) continue;
    if (Coil* coil = child->Get<Coil>()) return coil;
  }
  return nullptr;
}

}  // namespace

void TilesController::Enabled() {
  if (!ObjParent) ObjParent = node()->parent();
}

// A coil whose name does not start with a number yields colour 0, since atoi reports no error.
std::optional<int> TilesController::OpenCoilColour(engine::Node* cell) {
  if (!cell || !cell->HasTag("Coil") || cell->childCount() < 2) return std::nullopt;
  auto* tile = cell->Get<TilesController>();
  if (!tile || !tile->isActive) return std::nullopt;
  return std::atoi(cell->child(1)->name().c_str());
}

void TilesController::OnInit(int xpoint, int ypoint, int _width, int _height, bool Free,
                             engine::SpritePtr tile) {
  xPoint = xpoint;
  yPoint = ypoint;
  width = _width;
  height = _height;
  isFree = Free;
  node()->SetName(std::to_string(xPoint) + std::to_string(yPoint));
  if (Tile) Tile->SetSprite(std::move(tile));
}

PlayModel* TilesController::Rules() {
  BoardHost* host = BoardHost::instance;
  if (!host || !host->rulesBoard || host->rulesBoard.get() != Board()) return nullptr;
  return host->Rules().Board().Inside(Cell()) ? &host->Rules() : nullptr;
}

void TilesController::OnTap() {
  if (isFree || GlobalValues::isGamePause || !boosterSettled) return;
  PlayModel* rules = Rules();
  if (!rules) return;
  engine::Node* self = node();
  engine::Node* piece = self->childCount() > 1 ? self->child(1) : nullptr;
  const TapResult r = rules->Tap(Cell());
  switch (r.kind) {
    case TapResult::Kind::Nothing:
      return;
    case TapResult::Kind::CantMove:
      if (Coil* coil = piece ? piece->Get<Coil>() : nullptr) coil->UnActive();
      else if (CoilLock* lock = piece ? piece->Get<CoilLock>() : nullptr) lock->UnActive();
      return;
    case TapResult::Kind::NoRoom:
      // The coil stays where it is, as a parked spool does when the deck is full.
      if (Coil* coil = piece ? piece->Get<Coil>() : nullptr) coil->UnActive();
      DeckGame::SayNoRoom();
      return;
    case TapResult::Kind::Left:
      break;
  }
  SFXManager::PlayCue(SoundType::TapCoil);
  Leave(r.departure, r.arrival);
}

void TilesController::Leave(const BoardModel::Departure& departure, const DeckModel::Arrival& arrival) {
  isActive = false;
  node()->SetTag(CellTag(CellState::Vacated));
  if (Coil* coil = StandingCoil(node())) coil->OnSelection(&arrival);
  isCheckingActive(departure);
}

void TilesController::Pulled(const BoardModel::Departure& departure, const DeckModel::Arrival& arrival) {
  // What leaves is an open coil: a closed one opens, a lock unlocks (its open coil stands
  // beside it), as the flood would open them.
  OpenPiece();
  Leave(departure, arrival);
}

engine::Node* TilesController::Board() {
  if (!ObjParent) ObjParent = node()->parent();
  return ObjParent.get();
}

engine::Node* TilesController::CellAt(int cell) {
  engine::Node* board = Board();
  if (!board || cell < 0 || cell >= board->childCount()) return nullptr;
  return board->child(cell);
}

void TilesController::isCheckingActive(const BoardModel::Departure& departure) {
  for (int c : departure.flooded)
    if (engine::Node* cell = CellAt(c)) cell->SetTag(CellTag(CellState::Flooded));
  for (int c : departure.opened) CheckObjectActive(c);
}

void TilesController::CheckObjectActive(int c) {
  engine::Node* cell = CellAt(c);
  if (!cell) return;
  if (auto* tile = cell->Get<TilesController>()) tile->OpenPiece();
  ActiveObj.emplace_back(cell);
}

void TilesController::OpenPiece() {
  engine::Node* self = node();
  engine::Node* piece = self->childCount() > 1 ? self->child(1) : nullptr;
  isActive = true;
  if (self->HasTag(CellTag(CellState::Locked))) {
    // Reached again while unlocking, the lock is recorded again and its unlock goes on.
    if (piece) piece->transform().SetLocalScale({1, 1, 1});
    if (CoilLock* lock = piece ? piece->Get<CoilLock>() : nullptr) lock->UnlockCoil();
  } else if (Coil* coil = piece ? piece->Get<Coil>() : nullptr) {
    coil->SetPorperties(true, false);
  }
}

void TilesController::DeacTiveObj(const BoardModel::Reversal* reversal) {
  BoardModel::Reversal own;
  if (!reversal) {
    PlayModel* rules = Rules();
    if (rules && rules->Board().State(Cell()) == CellState::Vacated) rules->Board().Return(Cell(), &own);
    reversal = &own;
  }
  isActive = true;
  ActiveObj.clear();
  for (int c : reversal->closed) {
    engine::Node* cell = CellAt(c);
    if (!cell) continue;
    if (auto* tile = cell->Get<TilesController>()) tile->isActive = false;
    if (Coil* coil = StandingCoil(cell)) coil->SetPorperties(false, false);
  }
  isCheckingDeacTive(reversal->unflooded);
}

void TilesController::isCheckingDeacTive(const std::vector<int>& unflooded) {
  for (int c : unflooded) DeactiveObjOnUndo(c);
}

void TilesController::DeactiveObjOnUndo(int c) {
  if (engine::Node* cell = CellAt(c)) cell->SetTag(CellTag(CellState::Empty));
}

void TilesController::FinishUnlock() {
  PlayModel* rules = Rules();
  if (!rules) {
    node()->SetTag(CellTag(CellState::Coil));
    return;
  }
  // A coil pulled off mid-unlock has left: the tile stays vacated.
  rules->FinishUnlock(Cell());
  node()->SetTag(CellTag(rules->Board().State(Cell())));
}

}  // namespace loom
