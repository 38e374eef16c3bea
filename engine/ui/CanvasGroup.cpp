/*
 * Answers what the enabled groups on a node and its ancestors add up to, walking from the node
 * towards the root. Alphas multiply, while one refusal settles the two yes-or-no questions.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) { alpha_ = Clamp01(a); }

float CanvasGroup::AlphaAt(const Node* node) {
  float a = 1;
  for (const Node* n = node; n; n = n->parent())
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled()) {
      a *= g->alpha_;
      // The group's own alpha counts before the walk stops: 0.5 beneath 0.4 gives 0.2, but 0.5 if
      // the inner group ignores its parents.
      if (g->ignoreParent_) break;
    }
  return a;
}

bool CanvasGroup::InteractableAt(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->interactable_) return false;
      if (g->ignoreParent_) break;
    }
  return true;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node) {
  for (const Node* n = node; n; n = n->parent())
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->blocksRaycasts_) return false;
      if (g->ignoreParent_) break;
    }
  return true;
}

}  // namespace engine
