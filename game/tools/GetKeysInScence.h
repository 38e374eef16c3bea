#pragma once
// Developer tool, driven by the keyboard: N loads the next scene, G collects the texts of the
// scenes now open (each distinct text once) and logs them, one per line, for pasting into the
// translation table.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace loom {

class GetKeysInScence : public engine::Component {
 public:
  std::vector<std::string> keys;
  std::string allKeys;
  int currScenceIndex = 0;

  void GetKeys();

 protected:
  void Started() override;
  void Update() override;
};

}  // namespace loom
