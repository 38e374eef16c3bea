#pragma once
// A static screen text that looks itself up and re-translates whenever the language changes.
// English shows the authored text (or, in picture mode, the authored picture) as it stands.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace loom {

enum class LocalizationMode { FromTextToText = 0, FromImageToText = 1 };

class LocalizeText : public engine::Component {
 public:
  LocalizationMode mode = LocalizationMode::FromTextToText;
  std::string key;
  engine::Ref<engine::Image> imageComponent;

  void UpdateValue();
  bool isInitialized() const { return _isInitialized; }
  const std::string& english() const { return englishString; }

 protected:
  void Created() override;
  void Enabled() override;
  void Disabled() override;
  void Destroyed() override;

 private:
  void Initialize();
  void Unsubscribe();

  engine::Ref<engine::Text> _textComponent;
  bool _isInitialized = false;
  std::string englishString;
  engine::Event<>::Id subscription_ = 0;
};

}  // namespace loom
