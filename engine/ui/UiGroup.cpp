/*
 * Answers what the enabled groups from a node up to the root add up to, stopping after one that
 * ignores its parents; that group's own setting still counts. Nested alphas of 0.5 and 0.5 give
 * 0.25, and no groups give 1 or true.
 */
#include "engine/ui/UiGroup.h"

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

void UiGroup::SetAlpha(float a) { alpha_ = Clamp01(a); }

float UiGroup::AlphaAt(const Node* node) {
  float a = 1;
  for (const Node* n = node; n; n = n->parent())
    if (auto* g = n->Get<UiGroup>(); g && g->enabled()) {
      a *= g->alpha_;
      if (g->ignoreParent_) break;
    }
  return a;
}

bool UiGroup::InteractableAt(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    if (auto* g = n->Get<UiGroup>(); g && g->enabled()) {
      if (!g->interactable_) return false;
      if (g->ignoreParent_) break;
    }
  return true;
}

bool UiGroup::BlocksTapsAt(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    if (auto* g = n->Get<UiGroup>(); g && g->enabled()) {
      if (!g->blocksTaps_) return false;
      if (g->ignoreParent_) break;
    }
  return true;
}

}  // namespace engine
