#pragma once
// The gameplay scene's interface: the top bar (settings, home, restart, level title, stage
// bar, coin counter), the booster bar, the hint, the panels' dim, the win panel with its
// celebration and reward screens, and the ad break. Wires a GamePlayUI.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/BoxTransform.h"
#include "engine/ui/Text.h"

namespace loom {

class GamePlayUI;
class LevelAssets;
struct GamePlayLayout;

struct GamePlayScreenParts {
  engine::Node* root = nullptr;
  GamePlayUI* ui = nullptr;
  engine::Text* hint = nullptr;
  engine::BoxTransform* hintPanel = nullptr;
  engine::BoxTransform* boosterBar = nullptr;
  engine::Node* closeUp = nullptr;  // the celebration's close-up of the finished picture
};

GamePlayScreenParts BuildGamePlayScreen();

// The celebration's close-up shows the level's finished picture (unwoven colour `blank`) and
// flies in from the screen rectangle `from` gives when the win panel opens.
void SetWinPicture(const GamePlayScreenParts& parts, const LevelAssets& level, engine::Color blank,
                   std::function<std::optional<engine::Rect>()> from);

// Places the hint and the booster bar where the layout puts them.
void ApplyScreenLayout(const GamePlayScreenParts& parts, const GamePlayLayout& layout);

}  // namespace loom
