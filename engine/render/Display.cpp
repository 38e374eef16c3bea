/*
 * Keeps the enabled displays in the order they were enabled; the renderer walks this list for each
 * camera it draws.
 */
#include "engine/render/Display.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Display*>& Registry() {
  static std::vector<Display*> displays;
  return displays;
}
}  // namespace

const std::vector<Display*>& Display::all() { return Registry(); }

void Display::Enabled() { Registry().push_back(this); }

void Display::Disabled() { std::erase(Registry(), this); }

}  // namespace engine
