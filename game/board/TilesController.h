#pragma once
// One cell of a stage board: the thing the player taps. Decides whether the coil on it may
// leave and, when it leaves, runs the opening flood through the board's empty cells. The cell
// state lives in the cell node's tag ("Empty", "isCheck", "Coil", "CoilMove", "CoilLocked",
// "Wall", "Tube") and in `isActive`. Cell (x, y) is child x + y × width of the stage board; the
// coil or locked coil on a tile is the tile's second child.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/input/Pointer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDisplay.h"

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

  void isCheckingActive(int x, int y, Direction direction);
  void CheckObjectActive(int x, int y, Direction direction);
  void DeacTiveObj();
  void isCheckingDeacTive(int x, int y, Direction direction);
  void DeactiveObjOnUndo(int x, int y, Direction direction);

 protected:
  void Enabled() override;

 private:
  engine::Node* Board();
  engine::Node* CellAt(int x, int y);
  bool Outside(int x, int y) const;
  // The neighbours a flood step visits after arriving with `d`, in order.
  template <class Visit>
  void ForNeighbours(int x, int y, Direction d, Visit visit);
};

}  // namespace loom
