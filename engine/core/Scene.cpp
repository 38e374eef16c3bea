/*
 * Defines the destructor where Node is complete, so roots_ can delete its nodes.
 */
#include "engine/core/Scene.h"

#include "engine/core/Node.h"

namespace engine {

Scene::Scene(std::string name, int index) : name_(std::move(name)), index_(index) {}
Scene::~Scene() = default;

}  // namespace engine
