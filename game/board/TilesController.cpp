#include "game/board/TilesController.h"

#include <cstdlib>

#include <string>

#include "engine/core/Transform.h"
#include "game/audio/SFXManager.h"
#include "game/board/Coil.h"
#include "game/board/CoilLock.h"
#include "game/core/GlobalValues.h"

namespace loom {

void TilesController::Enabled() {
  if (!ObjParent) ObjParent = node()->parent();
}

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

void TilesController::OnTap() {
  if (isFree || GlobalValues::isGamePause || !boosterSettled) return;
  engine::Node* self = node();
  engine::Node* piece = self->childCount() > 1 ? self->child(1) : nullptr;
  if (self->HasTag("Coil")) {
    Coil* coil = piece ? piece->Get<Coil>() : nullptr;
    if (!isActive) {
      if (coil) coil->UnActive();
      return;
    }
    isActive = false;
    self->SetTag("CoilMove");
    SFXManager::PlayCue(SoundType::TapCoil);
    if (coil) coil->OnSelection();
    isCheckingActive(xPoint, yPoint, Direction::None);
  } else if (self->HasTag("CoilLocked")) {
    if (CoilLock* lock = piece ? piece->Get<CoilLock>() : nullptr) lock->UnActive();
  }
}

engine::Node* TilesController::Board() {
  if (!ObjParent) ObjParent = node()->parent();
  return ObjParent.get();
}

bool TilesController::Outside(int x, int y) const {
  return x < 0 || y < 0 || x >= width || y >= height || (x == xPoint && y == yPoint);
}

engine::Node* TilesController::CellAt(int x, int y) {
  engine::Node* board = Board();
  int index = x + y * width;
  if (!board || index < 0 || index >= board->childCount()) return nullptr;
  return board->child(index);
}

template <class Visit>
void TilesController::ForNeighbours(int x, int y, Direction d, Visit visit) {
  // Every way but back the way the flood came, in the order Left, Right, Up, Down.
  if (d != Direction::Right) visit(x - 1, y, Direction::Left);
  if (d != Direction::Left) visit(x + 1, y, Direction::Right);
  if (d != Direction::Down) visit(x, y - 1, Direction::Up);
  if (d != Direction::Up) visit(x, y + 1, Direction::Down);
}

void TilesController::isCheckingActive(int x, int y, Direction direction) {
  ForNeighbours(x, y, direction, [this](int nx, int ny, Direction nd) { CheckObjectActive(nx, ny, nd); });
}

void TilesController::CheckObjectActive(int x, int y, Direction direction) {
  if (Outside(x, y)) return;
  engine::Node* cell = CellAt(x, y);
  if (!cell) return;
  engine::Node* piece = cell->childCount() > 1 ? cell->child(1) : nullptr;
  auto* tile = cell->Get<TilesController>();
  if (cell->HasTag("Coil")) {
    if (!tile || tile->isActive) return;
    tile->isActive = true;
    if (Coil* coil = piece ? piece->Get<Coil>() : nullptr) coil->SetPorperties(true, false);
    ActiveObj.emplace_back(cell);
  } else if (cell->HasTag("CoilLocked")) {
    if (piece) piece->transform().SetLocalScale({1, 1, 1});
    if (tile) tile->isActive = true;
    if (CoilLock* lock = piece ? piece->Get<CoilLock>() : nullptr) lock->UnlockCoil();
    ActiveObj.emplace_back(cell);
  } else if (cell->HasTag("Empty")) {
    cell->SetTag("isCheck");
    isCheckingActive(x, y, direction);
  }
}

void TilesController::DeacTiveObj() {
  isActive = true;
  std::vector<engine::Ref<engine::Node>> opened;
  opened.swap(ActiveObj);
  for (auto& ref : opened) {
    engine::Node* cell = ref.get();
    if (!cell) continue;
    if (auto* tile = cell->Get<TilesController>()) tile->isActive = false;
    // The coil that stands there now: a locked coil still playing its unlock has already put
    // its open coil beside itself, so look past the lock rather than at the second child only.
    for (int i = 1; i < cell->childCount(); ++i) {
      engine::Node* child = cell->child(i);
      if (child->IsDestroying()) continue;
      if (Coil* coil = child->Get<Coil>()) {
        coil->SetPorperties(false, false);
        break;
      }
    }
  }
  isCheckingDeacTive(xPoint, yPoint, Direction::None);
}

void TilesController::isCheckingDeacTive(int x, int y, Direction direction) {
  ForNeighbours(x, y, direction, [this](int nx, int ny, Direction nd) { DeactiveObjOnUndo(nx, ny, nd); });
}

void TilesController::DeactiveObjOnUndo(int x, int y, Direction direction) {
  if (Outside(x, y)) return;
  engine::Node* cell = CellAt(x, y);
  if (!cell || !cell->HasTag("isCheck")) return;
  cell->SetTag("Empty");
  isCheckingDeacTive(x, y, direction);
}

}  // namespace loom
