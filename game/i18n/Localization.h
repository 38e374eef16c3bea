#pragma once
// The translations manager: loads the table once, keeps the chosen language in the store and
// announces every change of language.
#include <initializer_list>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/i18n/FormatArg.h"
#include "game/i18n/Languages.h"
#include "game/i18n/TranslationTable.h"

namespace loom {

class Localization : public engine::Component {
 public:
  using Languages = loom::Languages;
  static constexpr const char* LANGUAGE_PREF_KEY = "currentLanguage";
  static constexpr char CSV_SEPARATORS[] = {','};

  static Localization* Instance() { return instance_; }
  // The translation in the current language; before the table is loaded (and in tools that
  // load none) the key itself, its {0}… filled in.
  static std::string Translate(std::string_view key, std::initializer_list<FormatArg> args = {});
  static engine::Event<>& OnLanguageUpdated();

  // The table's text, set up in the scene (nullopt: not assigned).
  std::optional<std::string> csvFile;
  // Where the table comes from, for log lines (the file, or where it was looked for).
  std::string csvSource = "translations.csv";

  // Sets csvFile and csvSource from the asset `resourcePath` + ".csv" (before creation).
  void ReadTableAsset(std::string_view resourcePath = "translations");

  std::string translation(std::string_view key) const;
  std::string translation(std::string_view key, std::span<const FormatArg> args) const;
  std::string translation(std::string_view key, std::initializer_list<FormatArg> args) const {
    return translation(key, std::span<const FormatArg>(args.begin(), args.size()));
  }

  // The stored language identifier, "English" when absent.
  static std::string CurrentLanguage();
  void SetLanguage(Languages language);
  void SetLanguage(int language) {
    if (auto l = LanguageFromValue(language)) SetLanguage(*l);
  }

  const std::set<std::string>& availableLanguages() const { return _availableLanguages; }
  const TranslationTable& table() const { return _localizationData; }

 protected:
  void Created() override;
  void Destroyed() override;

 private:
  static void SetCurrentLanguage(const std::string& language);
  // Sets the digits every text draws for the current language, then raises OnLanguageUpdated.
  static void AnnounceLanguage();
  void LoadCSV();

  static inline Localization* instance_ = nullptr;
  std::set<std::string> _availableLanguages;
  TranslationTable _localizationData;
};

// Lets a control that carries a language number pick the language.
class LanguageSelection : public engine::Component {
 public:
  void setLanguage(int LanguageID);
};

}  // namespace loom
