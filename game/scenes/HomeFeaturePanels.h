#pragma once
// The bodies of the daily reward, missions, hourly reward, challenge and rate panels, one
// builder per panel, each filling the body of its card and adding its feature's component.
#include <string>

#include "engine/core/Node.h"
#include "game/home/FeatureSystem.h"

namespace loom {

// The lock card over a feature's panel (`card`) while the feature is locked, with its lock
// text (`message`, {0} = the unlock level); hidden until the feature shows it. Build it last:
// only the card's cross is moved above it.
engine::Node* BuildFeatureLock(engine::Node* card, const std::string& name, FeatureSystem* feature,
                               const std::string& message);

void BuildDailyRewardPanelContent(engine::Node* body);
void BuildHourlyRewardPanelContent(engine::Node* body);
void BuildMissionsPanelContent(engine::Node* body);

}  // namespace loom
