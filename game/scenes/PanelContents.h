#pragma once
// What each navigator panel shows, one builder per panel, each filling the body of its card.
#include "engine/core/Node.h"
#include "engine/render/ParticleEffect.h"
#include "game/scenes/HomeFeaturePanels.h"

namespace loom {

void BuildExitPanelContent(engine::Node* body);
void BuildSettingsPanelContent(engine::Node* body);
void BuildRatePanelContent(engine::Node* body);
void BuildSpinPanelContent(engine::Node* body);
void BuildChallengePanelContent(engine::Node* body);
void BuildShopPanelContent(engine::Node* body);
void BuildSkinsPanelContent(engine::Node* body);
void BuildConsentContent(engine::Node* body);
// The burst of reward icons the reward panels play.
engine::ParticleSettings RewardBurstSettings();

}  // namespace loom
