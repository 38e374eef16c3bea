#pragma once
// The "GamePlay" scene content: the tilted main camera, the picture board, the stage board
// builder, the deck, the rope pool, the hint panel and the level play controller.
namespace engine { class Node; }

namespace loom {

class GameController;

// Builds the scene and returns its controller (already started: stage 0 is laid out).
GameController* BuildGamePlayScene();

}  // namespace loom
