/*
 * Hashes what a layout depends on (its rect and the count, ids and shown state of its children)
 * and runs RebuildLayout where that hash moved, dirty_ is set or the caller forces it.
 */
#include "engine/ui/UiLayout.h"

#include <cstring>

#include "engine/core/Node.h"
#include "engine/ui/BoxTransform.h"

namespace engine {

namespace {
// Each step depends on the hash so far, so swapping two children changes the result too.
void Mix(std::uint64_t& h, std::uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
std::uint64_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
}  // namespace

BoxTransform* UiLayout::boxTransform() const { return node()->transformAs<BoxTransform>(); }

std::uint64_t UiLayout::Signature() const {
  std::uint64_t h = 1469598103934665603ull;
  if (auto* rt = boxTransform()) {
    Rect r = rt->rect();
    Mix(h, Bits(r.width));
    Mix(h, Bits(r.height));
    Mix(h, Bits(r.x));
    Mix(h, Bits(r.y));
  }
  Node* n = node();
  Mix(h, static_cast<std::uint64_t>(n->childCount()));
  for (int i = 0; i < n->childCount(); ++i) {
    Node* c = n->child(i);
    Mix(h, c->objectId());
    Mix(h, c->shown() ? 1 : 2);
  }
  return h;
}

void UiLayout::Rebuild(Node* root, bool force) {
  if (!root) return;
  root->Walk(false, [force](const Node& n) {
    for (auto& c : n.components())
      if (auto* l = dynamic_cast<UiLayout*>(c.get()); l && l->enabled()) {
        std::uint64_t sig = l->Signature();
        if (force || l->dirty_ || sig != l->signature_) {
          // Cleared before the rebuild, so a SetDirty made during it survives to the next pass.
          l->dirty_ = false;
          l->RebuildLayout();
          // Hashed again because RebuildLayout may resize its own rect; storing sig would then
          // trigger another rebuild on the next pass.
          l->signature_ = l->Signature();
        }
      }
    return true;
  });
}

void UiLayout::RebuildUnder(Node* root) { Rebuild(root, false); }
void UiLayout::ForceRebuild(Node* root) { Rebuild(root, true); }

}  // namespace engine
