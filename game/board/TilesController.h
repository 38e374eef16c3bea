#pragma once
// One cell of a stage board: the thing the player taps. The level's rules (BoardHost::Rules)
// decide whether the coil on it may leave and what its opening flood opens; the tile shows it:
// the cell node's tag ("Empty", "isCheck", "Coil", "CoilMove", "CoilLocked", "Wall", "Tube")
// and `isActive` follow the rules' cell, and the coils and locks play their part. Cell (x, y)
// is child x + y × width of the stage board; the coil or locked coil on a tile is the tile's
// second child.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/input/Pointer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDisplay.h"
#include "game/rules/PlayModel.h"

namespace loom {

class TilesController : public engine::Component, public engine::PointerHandler {
 public:
  enum class Direction { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

  // False while a booster's action runs: taps wait. Set by the booster controller above.
  static inline bool boosterSettled = true;

  int xPoint = 0;
  int yPoint = 0;
  int width = 0;
  int height = 0;
  bool isFree = false;
  bool isActive = false;
  engine::Ref<engine::Node> ObjParent;
  std::vector<engine::Ref<engine::Node>> ActiveObj;
  engine::Ref<engine::SpriteDisplay> Tile;

  void OnInit(int xpoint, int ypoint, int _width, int _height, bool Free, engine::SpritePtr tile);
  // The colour id of the coil on `cell` when it stands there open (a player may tap it); none
  // for a closed coil, a coil in flight or any other cell. The coil's name is its colour id.
  static std::optional<int> OpenCoilColour(engine::Node* cell);
  // The tap: what a click on the tile's collider does.
  void OnTap();
  void Tapped(const engine::PointerEvent&) override { OnTap(); }

  // The coil on this tile left for the deck as the rules decided (`departure`, `arrival`): the
  // tile turns "CoilMove", the coil flies to its spool and the flood opens what it opened.
  void Leave(const BoardModel::Departure& departure, const DeckModel::Arrival& arrival);
  // The same for a booster's pull, which may take a closed or locked coil: it opens first.
  void Pulled(const BoardModel::Departure& departure, const DeckModel::Arrival& arrival);
  // The coil on this tile opens as the flood opens it (a lock starts its unlock).
  void OpenPiece();

  // The flood of this tile's departure, as the rules ran it: every cell it passed turns
  // "isCheck", every coil it opened opens (a lock unlocks), in flood order; the opened cells
  // are this tile's ActiveObj.
  void isCheckingActive(const BoardModel::Departure& departure);
  void CheckObjectActive(int cell);
  // Undo of this tile's departure: the tile is open again, the cells it opened close and its
  // flooded region turns "Empty". `reversal` when the rules have taken it back already (the
  // deck's Undo); otherwise the tile asks them.
  void DeacTiveObj(const BoardModel::Reversal* reversal = nullptr);
  void isCheckingDeacTive(const std::vector<int>& unflooded);
  void DeactiveObjOnUndo(int cell);
  // A lock on this tile finished unlocking: an ordinary coil stands here now.
  void FinishUnlock();

  int Cell() const { return xPoint + yPoint * width; }
  // The rules of the board this tile stands on; null for a board they no longer describe.
  PlayModel* Rules();

 protected:
  void Enabled() override;

 private:
  engine::Node* Board();
  engine::Node* CellAt(int cell);
};

}  // namespace loom
