#pragma once
// The out-of-space offer (revive for coins, revive for an advert, decline) and the level-failed
// panel (try again, skip the level for an advert, leave), wired into a GamePlayUI.
#include "engine/core/Node.h"

namespace loom {

class GamePlayUI;

// Both go under the gameplay canvas `root`, above the panels' dim.
void BuildOutOfSpacePanel(engine::Node* root, GamePlayUI* gp);
void BuildFailPanel(engine::Node* root, GamePlayUI* gp);

}  // namespace loom
