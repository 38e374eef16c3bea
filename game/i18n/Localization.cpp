#include "game/i18n/Localization.h"

#include "engine/store/Store.h"
#include "game/core/Singleton.h"

namespace loom {

engine::Event<>& Localization::OnLanguageUpdated() {
  static engine::Event<> event;
  return event;
}

std::string Localization::CurrentLanguage() {
  return engine::Store::Get().ReadString(LANGUAGE_PREF_KEY, "English");
}

void Localization::SetCurrentLanguage(const std::string& language) {
  engine::Store::Get().WriteString(LANGUAGE_PREF_KEY, language);
}

void Localization::SetLanguage(Languages language) {
  std::string name(LanguageName(language));
  if (name.empty() || name == CurrentLanguage()) return;
  SetCurrentLanguage(name);
  OnLanguageUpdated().Raise();
}

std::string Localization::translation(std::string_view key) const {
  return _localizationData.translation(CurrentLanguage(), key);
}

std::string Localization::translation(std::string_view key,
                                         std::span<const FormatArg> args) const {
  return _localizationData.translation(CurrentLanguage(), key, args);
}

void Localization::LoadCSV() {
  _availableLanguages.clear();
  for (auto name : kLanguageNames) _availableLanguages.emplace(name);
  // A missing or empty table is logged by the loader and announces nothing.
  if (_localizationData.LoadAsset(csvFile)) OnLanguageUpdated().Raise();
}

void Localization::Created() {
  Localization* self = this;
  if (!ClaimSingleton(instance_, self)) return;
  LoadCSV();
}

void Localization::Destroyed() { ReleaseSingleton(instance_, this); }

void LanguageSelection::setLanguage(int LanguageID) {
  if (auto* loc = Localization::Instance()) loc->SetLanguage(LanguageID);
}

}  // namespace loom
