#pragma once
// Quick Weave's part of the gameplay screen: the clock and the score on the top bar in place of
// the stage bar, and the result panel.
#include "engine/core/Node.h"

namespace loom {

class GamePlayUI;

// `bar` is the top bar's title area; `cards` the panels' area. Adds the run's controller to
// `root`.
void BuildQuickWeave(engine::Node* root, engine::Node* titleArea, engine::Node* cards, GamePlayUI* gp);

}  // namespace loom
