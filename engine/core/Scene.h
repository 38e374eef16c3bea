#pragma once
// Scenes: registered by name (their index is the order of registration), loaded by name or
// index at the end of the frame. The builder creates the scene's nodes; their creation hooks
// run after it returns, then the Loaded event is raised, then (next frame) they start.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Node;

class Scene {
 public:
  Scene(std::string name, int index);
  ~Scene();  // out of line: Node is incomplete here
  const std::string& name() const { return name_; }
  int index() const { return index_; }
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class World;
  friend class Node;
  friend class Transform;
  friend class Scenes;
  std::string name_;
  int index_;
  std::vector<std::unique_ptr<Node>> roots_;
  int deadRoots_ = 0;  // destroyed roots still in roots_ until the world sweeps
};

using SceneBuilder = std::function<void()>;

class Scenes {
 public:
  // Returns the scene's index.
  static int Register(std::string name, SceneBuilder builder);
  static int Count();
  static int IndexOf(std::string_view name);
  // Loads at the end of the current frame; an unknown scene logs an error and nothing changes.
  static void Load(std::string_view name);
  static void Load(int index);
  // Builds a scene now (start-up, tests); the same as a load outside the frame.
  static void LoadNow(std::string_view name);
  static Scene& Active();
  static Scene& Kept();
  // Moves the root of `node` into the scene that outlives loads.
  static void KeepAcrossLoads(Node* node);
  static Event<Scene&>& Loaded();
};

}  // namespace engine
