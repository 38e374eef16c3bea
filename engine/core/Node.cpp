/*
 * Builds the node tree and keeps each node's effective visibility in step with its ancestors. A
 * parent, or the scene for a root, owns its nodes through unique_ptr, so the raw pointers handed
 * out are borrowed. Components enter through Attach, which runs their creation hooks at once,
 * queues them during construction, or leaves them for activation on a hidden node. SetShown first
 * updates the flags of the subtree, then has the world run the hooks.
 */
#include "engine/core/Node.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

Node::Node(std::string name, std::unique_ptr<Transform> transform) : name_(std::move(name)) {
  transform_ = transform.get();
  transform_->node_ = this;
  // The transform bypasses Attach, so its links and created flag are set by hand; it stays first
  // in components_, which the destructor relies on.
  transform_->isTransform_ = true;
  transform_->created_ = true;
  components_.push_back(std::move(transform));
}

Node::~Node() {
  // Children first, then components (the transform last), so nothing sees a half-gone parent.
  children_.clear();
  while (components_.size() > 1) components_.pop_back();
  components_.clear();
}

Node* Node::Create(std::string name, Node* parent) {
  return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

Node* Node::CreateImpl(std::string name, Node* parent, std::unique_ptr<Transform> transform) {
  std::unique_ptr<Node> n(new Node(std::move(name), std::move(transform)));
  Node* raw = n.get();
  if (parent) {
    raw->parent_ = parent;
    raw->layer_ = parent->layer_;
    // shown_ starts true, so the parent's effective state is also this node's.
    raw->shownInTree_ = parent->shownInTree_;
    parent->children_.push_back(std::move(n));
    parent->transform_->ChildrenChanged();
  } else {
    Scene& s = World::Get().active();
    raw->scene_ = &s;
    s.roots_.push_back(std::move(n));
  }
  return raw;
}

Node* Node::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index].get();
}

Scene* Node::scene() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->scene_;
}

void Node::SetLayerRecursive(int layer) {
  layer_ = layer;
  for (auto& c : children_) c->SetLayerRecursive(layer);
}

void Node::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->node_ = this;
  raw->addedFrame_ = Time::frames();
  components_.push_back(std::move(c));
  World& w = World::Get();
  // Registered even when hidden, before any hook can run.
  w.Register(raw);
  if (!shownInTree_) return;
  if (w.constructing()) {
    w.AddPending(raw);
    return;
  }
  raw->RunCreated();
  raw->RunEnabled();
}

void Node::RefreshActive(bool parentActive, std::vector<Node*>& became, bool& changedAny) {
  bool now = parentActive && shown_;
  // An unchanged node ends the descent: under a parent being shown, a child with shown_ false
  // stays hidden, and so does its subtree.
  if (now == shownInTree_) return;
  shownInTree_ = now;
  changedAny = true;
  became.push_back(this);
  for (auto& c : children_) c->RefreshActive(now, became, changedAny);
}

void Node::SetShown(bool active) {
  if (shown_ == active) return;
  shown_ = active;
  std::vector<Node*> became;
  bool changed = false;
  RefreshActive(parent_ ? parent_->shownInTree_ : true, became, changed);
  if (became.empty()) return;
  if (shownInTree_) World::Get().ActivateComponents(became);
  else World::Get().DeactivateComponents(became);
}

bool Node::Walk(bool includeInactive, const std::function<bool(const Node&)>& fn) const {
  // A destroyed node waits in its parent's list until the end of its destroy batch.
  if (!life()->alive) return true;
  if (!includeInactive && !shownInTree_) return true;
  if (!fn(*this)) return false;
  // Indexing with a fresh size keeps the loop valid if fn appends children.
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (!children_[i]->Walk(includeInactive, fn)) return false;
  return true;
}

Node* Spawn(const Template& factory, Node* parent) {
  // Ends after the factory has returned, so the root's fields are wired before hooks run.
  ConstructionScope scope;
  return factory ? factory(parent) : nullptr;
}

ConstructionScope::ConstructionScope() { World::Get().BeginConstruction(); }
ConstructionScope::~ConstructionScope() { World::Get().EndConstruction(); }

}  // namespace engine
