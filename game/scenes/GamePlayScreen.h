#pragma once
// The gameplay scene's interface: the top bar (settings, home, restart, level title, stage
// bar, coin counter), the booster bar, the hint, the panels' dim, the win panel with its
// celebration and reward screens, and the ad break. Wires a GamePlayUI.
#include "engine/core/Node.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"

namespace loom {

class GamePlayUI;
struct GamePlayLayout;

struct GamePlayScreenParts {
  engine::Node* root = nullptr;
  GamePlayUI* ui = nullptr;
  engine::Text* hint = nullptr;
  engine::BoxTransform* hintPanel = nullptr;
  engine::BoxTransform* boosterBar = nullptr;
};

GamePlayScreenParts BuildGamePlayScreen();

// Places the hint and the booster bar where the layout puts them.
void ApplyScreenLayout(const GamePlayScreenParts& parts, const GamePlayLayout& layout);

}  // namespace loom
