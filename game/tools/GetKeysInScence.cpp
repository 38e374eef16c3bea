/*
 * Polls two keys on every update and keeps its node alive across scene loads, so texts gathered in
 * one scene add to those of earlier ones.
 */
#include "game/tools/GetKeysInScence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace loom {

void GetKeysInScence::Started() {
  engine::Scenes::KeepAcrossLoads(node());
  keys.clear();
}

void GetKeysInScence::Update() {
  using engine::Input;
  using engine::Key;
  const bool g = Input::KeyReleased(Key::G);
  engine::Log::Info(std::string("UpdateRunning and key press = ") + (g ? "True" : "False"));
  if (Input::KeyReleased(Key::N)) {
    // Checked before the increment, so the index stays valid: with 5 scenes, index 4 is the last
    // and loads nothing more. N takes precedence when both keys are released together.
    if (currScenceIndex + 1 >= engine::Scenes::Count()) {
      engine::Log::Warning("GetKeysInScence: no scene after index " +
                           std::to_string(currScenceIndex));
      return;
    }
    ++currScenceIndex;
    engine::Scenes::Load(currScenceIndex);
  } else if (g) {
    GetKeys();
  }
}

void GetKeysInScence::GetKeys() {
  const auto texts = engine::FindAll<engine::Text>(true);
  engine::Log::Info("get keys called and got total of " + std::to_string(texts.size()) +
                    " keys");
  for (engine::Text* text : texts) {
    const std::string& t = text->text();
    // The linear search keeps the texts in the order they were first found.
    if (std::find(keys.begin(), keys.end(), t) != keys.end()) continue;
    allKeys += t + "\n";
    keys.push_back(t);
  }
  engine::Log::Info(allKeys);
}

}  // namespace loom
