#pragma once
// A node of the scene tree: name, tag, layer, active flag, one transform and components.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class Node final : public Object {
 public:
  // Creates an active node under `parent`, or at the root of the active scene.
  static Node* Create(std::string name = "Node", Node* parent = nullptr);
  // The same with a transform of type T (a Transform subclass, e.g. the UI's BoxTransform).
  template <class T>
  static Node* CreateWith(std::string name, Node* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, T>);
    return CreateImpl(std::move(name), parent, std::make_unique<T>());
  }
  ~Node() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool HasTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  // Sets the layer of this node and its whole subtree.
  void SetLayerRecursive(int layer);

  bool shown() const { return shown_; }
  bool shownInTree() const { return shownInTree_; }
  void SetShown(bool active);

  Transform& transform() const { return *transform_; }
  template <class T> T* transformAs() const { return dynamic_cast<T*>(transform_); }
  Node* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Node* child(int index) const;
  // The scene this node belongs to (the kept-across-loads scene for kept nodes).
  Scene* scene() const;

  template <class T, class... Args>
  T* Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This node first, then its subtree depth first.
  template <class T>
  T* GetBelow(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const Node& n) {
      if (!found) found = n.Get<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetAllBelow(bool includeInactive = false) const {
    std::vector<T*> out;
    Walk(includeInactive, [&](const Node& n) {
      for (auto* t : n.GetAll<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  // This node, then its parents upwards.
  template <class T>
  T* GetAbove(bool includeInactive = false) const {
    for (const Node* n = this; n; n = n->parent_)
      if (includeInactive || n->shownInTree_)
        if (auto* t = n->Get<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Visits this node and its subtree in pre-order; `fn` returns false to stop descending
  // (and stop the walk). Inactive subtrees are skipped unless `includeInactive`.
  bool Walk(bool includeInactive, const std::function<bool(const Node&)>& fn) const;

 private:
  friend class Transform;
  friend class World;
  friend class Component;
  friend class Scenes;
  Node(std::string name, std::unique_ptr<Transform> transform);
  static Node* CreateImpl(std::string name, Node* parent, std::unique_ptr<Transform> transform);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive, std::vector<Node*>& became, bool& changedAny);

  std::string name_;
  std::string tag_;  // empty: untagged
  int layer_ = 0;
  bool shown_ = true;
  bool shownInTree_ = true;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;   // set on roots only
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<Node>> children_;
  int deadChildren_ = 0;  // destroyed children still in children_ until the world sweeps
};

template <class T> T* Component::Get() const { return node_->Get<T>(); }
template <class T> T* Component::GetBelow(bool inc) const {
  return node_->GetBelow<T>(inc);
}
template <class T> T* Component::GetAbove(bool inc) const {
  return node_->GetAbove<T>(inc);
}

// A template: builds a node tree under `parent` and returns its root.
using Template = std::function<Node*(Node* parent)>;
// Calls the factory, then runs the creation hooks of what it built (deferred while it wires
// fields). A root the factory left inactive gets its hooks on first activation.
Node* Spawn(const Template& factory, Node* parent = nullptr);

// Defers creation hooks of everything built while it lives (scene builders use it too).
class ConstructionScope {
 public:
  ConstructionScope();
  ~ConstructionScope();
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace engine
