/*
 * Builds one stage as a board of tile and piece nodes, then slides it into view. initializingTiles
 * checks its templates and the stage's size, has the host's rules model draw colours and cell
 * states, and spawns the nodes from that model, so the board shows what the rules will play. Slide
 * then moves the boards under ObjectParent and, after stage 0, destroys the first to arrive. The
 * host supplies the rules, floor material and stage index, and is told of the new board and its
 * coils.
 */
#include "game/level/LevelController.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/HitBox.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardHost.h"
#include "game/board/Coil.h"
#include "game/board/CoilLock.h"
#include "game/board/TilesController.h"
#include "game/board/Tube.h"
#include "game/board/Wall.h"
#include "game/core/GlobalValues.h"
#include "game/i18n/Localization.h"

namespace loom {

using engine::Node;

void LevelController::Created() { instance = this; }

// Clears the shared pointer only while it still names this object, so a controller destroyed after
// its successor was created leaves the newer one in place.
void LevelController::Destroyed() {
  if (instance == this) instance = nullptr;
}

BoardHost* LevelController::Host() const { return gameController ? gameController : BoardHost::instance; }

// Switches the text's parent when it has one, so the panel around the hint goes with it.
void LevelController::SetHintShown(bool shown) {
  if (!tutorialTxt) return;
  Node* panel = tutorialTxt->node()->parent();
  (panel ? panel : tutorialTxt->node())->SetShown(shown);
}

void LevelController::OnComplete() { SetHintShown(false); }

Node* LevelController::initializingTiles(const StageData& stageData, bool disableRandom) {
  // Reset before any early return, so a refused stage doesn't keep the previous stage's count.
  GlobalValues::coilCount = 0;
  BoardHost* host = Host();
  if (!ObjectParent || !StageBoard || !Tile || !coil || !Wall || !LockTile || !Tube || !host) {
    engine::Log::Error("LevelController: the stage parent, a piece template or the play controller is not set; "
                       "no board built");
    return nullptr;
  }
  const int W = stageData.Width, H = stageData.Height;
  // The cell loop indexes Data by x + y * W, so the size must match exactly: a 6 x 7 stage needs
  // 42 entries. The casts come before the product, which keeps it from overflowing int.
  if (W <= 0 || H <= 0 || stageData.Data.size() != static_cast<std::size_t>(W) * static_cast<std::size_t>(H)) {
    engine::Log::Error("LevelController: stage of " + std::to_string(W) + " x " + std::to_string(H) +
                       " has " + std::to_string(stageData.Data.size()) + " cells; no board built");
    return nullptr;
  }
  Node* board = engine::Spawn(StageBoard, ObjectParent.get());
  if (!board) return nullptr;

  // The rules start the stage with the shared generator, cell by cell as levelcheck replays it.
  PlayModel& rules = host->Rules();
  // Must run before the tiles are spawned: the loop below reads each cell's colour, state and
  // openness from the model this fills.
  const StageData::ColorDraw colors =
      rules.StartStage(stageData, disableRandom, [](int a, int b) { return engine::Random::Range(a, b); });
  host->rulesBoard = board;
  if (colors.shortfall > 0)
    engine::Log::Warning("LevelController: the stage's colour list is " + std::to_string(colors.shortfall) +
                         " short of its coils; those coils take colour 0");

  bool hint = stageData.HasTutorial();
  SetHintShown(hint);
  if (tutorialTxt) {
    tutorialTxt->SetText(hint ? Localization::Translate(stageData.Tutorial) : std::string());
  }

  const BoardModel& cells = rules.Board();
  engine::SpritePtr floor = host->FloorTileMaterial();
  // Centres the columns on x = 0: a width of 5 gives -2 to 2, a width of 4 gives -1.5 to 1.5. Rows
  // start at z = 0 and run towards negative z.
  const float offset = static_cast<float>(W - 1) / 2.0f;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const int i = x + y * W;
      const StageData::CellData& cell = stageData.Cell(x, y);
      const int colour = cells.Colour(i);
      const CellState state = cells.State(i);
      const engine::Vec3 at{static_cast<float>(x) - offset, 0, static_cast<float>(-y)};
      Node* tile = engine::Spawn(Tile, board);
      tile->transform().SetLocalRotation(engine::Quat());
      tile->transform().SetLocalPosition(at);
      // Default tag; the coil, tube and locked cases replace it, and an empty cell keeps it.
      tile->SetTag(CellTag(CellState::Empty));
      auto* controller = tile->Get<TilesController>();
      bool free = true;
      switch (state) {
        case CellState::Coil: {
          tile->SetTag(CellTag(state));
          host->CoilCount(1);
          Node* piece = engine::Spawn(coil, tile);
          piece->SetName(std::to_string(colour));
          // Openness comes from the rules, so the tile, the coil's look and Coil::Init agree on
          // it. A closed coil keeps the scale and children its template gives it.
          const bool open = cells.IsOpen(i);
          if (controller) controller->isActive = open;
          if (open) {
            piece->transform().SetLocalScale({1, 1, 1});
            if (piece->childCount() > 0) {
              Node* body = piece->child(0);
              for (int k = 1; k <= 2 && k < body->childCount(); ++k) body->child(k)->SetShown(true);
            }
          }
          if (auto* c = piece->Get<Coil>()) c->Init(colour, open);
          free = false;
          break;
        }
        case CellState::Wall: {
          // The wall hangs from the board, not the tile, because a child of the tile would be
          // destroyed with it. It takes the same position.
          engine::Destroy(tile);
          Node* wall = engine::Spawn(Wall, board);
          wall->SetTag(CellTag(state));
          wall->SetName("Wall");
          wall->transform().SetLocalPosition(at);
          if (auto* w = wall->Get<loom::Wall>()) w->ActiveWall(cell.Value, cell.Direction);
          break;
        }
        case CellState::Tube: {
          tile->SetTag(CellTag(state));
          Node* piece = engine::Spawn(Tube, tile);
          if (auto* t = piece->Get<loom::Tube>()) t->Init(x, y, W, board, cell.Value, cell.Direction);
          free = false;
          break;
        }
        case CellState::Locked: {
          tile->SetTag(CellTag(state));
          // A locked coil counts from the start, like an open one; a tube adds nothing here.
          host->CoilCount(1);
          Node* piece = engine::Spawn(LockTile, tile);
          piece->SetName(std::to_string(colour));
          if (auto* lock = piece->Get<CoilLock>()) lock->Init(x, y, colour);
          free = false;
          break;
        }
        default:  // an empty cell of the design
          if (auto* collider = tile->Get<engine::HitBox>()) engine::Destroy(collider);
          if (controller) engine::Destroy(controller);
          break;
      }
      if (controller) controller->OnInit(x, y, W, H, free, floor);
    }
  }
  Slide();
  return board;
}

// Moves each board by the same distance, child i starting i * 0.1 s late. With an old and a new
// board, the old one (child 0) ends at 1.0 s and the new one at 1.1 s, so the old one's callback
// runs first.
void LevelController::Slide() {
  Node* parent = ObjectParent.get();
  // One flag shared by the callbacks of this slide: the first to finish sets it, which spares the
  // boards after it.
  auto destroyed = std::make_shared<bool>(false);
  engine::Ref<LevelController> self(this);
  for (int i = 0; i < parent->childCount(); ++i) {
    Node* board = parent->child(i);
    if (board->IsDestroying()) continue;
    engine::Ref<Node> ref(board);
    engine::Transform* t = &board->transform();
    engine::TweenLocalMoveX(t, t->position().x - kSlideDistance, kSlideSeconds)
        .Delayed(static_cast<float>(i) * kSlideStagger)
        .Eased(engine::Ease::OutBack)
        .WhenDone([self, ref, destroyed] {
          LevelController* lc = self.get();
          BoardHost* host = lc ? lc->Host() : BoardHost::instance;
          // Read when the move ends, not when it starts. At stage 0 the arriving board has no
          // predecessor, so destroying the first to finish would remove the board in play.
          if (!host || host->CurStage() == 0 || *destroyed || !ref) return;
          *destroyed = true;
          engine::Destroy(ref.get());
        });
  }
}

}  // namespace loom
