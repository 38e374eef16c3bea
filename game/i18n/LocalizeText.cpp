/*
 * Shows a label's authored text or picture in English and its looked-up translation in other
 * languages. Initialize finds the components and the key; Enabled subscribes to the language event
 * and refreshes at once, and later events call UpdateValue until Disabled or Destroyed
 * unsubscribes.
 */
#include "game/i18n/LocalizeText.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/i18n/Languages.h"
#include "game/i18n/Localization.h"
#include "game/i18n/TranslationTable.h"

namespace loom {

void LocalizeText::Initialize() {
  _textComponent = Get<engine::Text>();
  if (_textComponent) {
    englishString = _textComponent->text();
    // A blank key takes the authored text, which suits a table keyed by its English text.
    if (TranslationTable::Trim(key).empty()) key = englishString;
  }
  if (mode == LocalizationMode::FromImageToText && !imageComponent) {
    imageComponent = GetAbove<engine::Image>(true);
    if (!imageComponent) {
      engine::Log::Error("No Image component found for FromImageToText mode");
      return;
    }
  }
  _isInitialized = true;
}

void LocalizeText::Created() { Initialize(); }

void LocalizeText::Enabled() {
  // Dropping an earlier subscription first keeps one per label. The callback captures this, so it
  // must not outlive the label.
  Unsubscribe();
  subscription_ = Localization::OnLanguageUpdated().Subscribe([this] { UpdateValue(); });
  UpdateValue();
}

void LocalizeText::Disabled() { Unsubscribe(); }
void LocalizeText::Destroyed() { Unsubscribe(); }

void LocalizeText::Unsubscribe() {
  if (subscription_) Localization::OnLanguageUpdated().Unsubscribe(subscription_);
  subscription_ = 0;
}

void LocalizeText::UpdateValue() {
  if (!_isInitialized) Initialize();
  const std::string language = Localization::CurrentLanguage();
  const bool english = language == "English";
  // Set before the English branches return, so a label switched back from Japanese gets "en"
  // again.
  if (_textComponent) _textComponent->SetLanguage(std::string(LanguageTag(language)));
  auto translate = [this]() -> std::string {
    auto* loc = Localization::Instance();
    return loc ? loc->translation(key) : std::string();
  };
  if (mode == LocalizationMode::FromTextToText) {
    if (!_textComponent) return;
    if (english) {
      _textComponent->SetText(englishString);
      return;
    }
    std::string result = translate();
    // Empty means that no Localization exists or that the table's cell is empty; an unknown key
    // gives a [MISSING:...] text, which is shown. The label keeps its current text here, while
    // picture mode shows englishString.
    if (result.empty()) {
      engine::Log::Warning("No translation found for key: " + key);
      return;
    }
    _textComponent->SetText(result);
    return;
  }
  // Picture mode: the picture in English, the translated text otherwise.
  if (english) {
    if (imageComponent) imageComponent->SetEnabled(true);
    if (_textComponent) _textComponent->SetEnabled(false);
    return;
  }
  if (imageComponent) imageComponent->SetEnabled(false);
  if (!_textComponent) return;
  _textComponent->SetEnabled(true);
  std::string result = translate();
  if (result.empty()) {
    engine::Log::Warning("No translation found for key: " + key);
    _textComponent->SetText(englishString);
  } else {
    _textComponent->SetText(result);
  }
}

}  // namespace loom
