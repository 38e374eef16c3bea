#include "game/i18n/Localization.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"
#include "game/core/StoredValue.h"
#include "game/i18n/CompositeFormat.h"

namespace loom {

engine::Event<>& Localization::OnLanguageUpdated() {
  // A local static exists from the first call on, so a label can subscribe before any Localization
  // is created.
  static engine::Event<> event;
  return event;
}

std::string Localization::CurrentLanguage() {
  // Every lookup asks, so a sound value costs one read (two when none is stored); only a
  // doubtful one is looked into.
  std::string name = engine::Store::Get().ReadString(LANGUAGE_PREF_KEY, "");
  if (IsLanguageName(name)) return name;
  if (name.empty() && !engine::Store::Get().Has(LANGUAGE_PREF_KEY)) return "English";
  const StoredValue stored = StoredValue::Read(LANGUAGE_PREF_KEY);
  // No control stores an unknown name or a number; a damaged store must not blank every label
  // for good, nor be read as English without a word.
  engine::Log::Warning("Localization: stored language " + stored.Describe() +
                       " is not a known language; repaired to English");
  SetCurrentLanguage("English");
  return "English";
}

void Localization::SetCurrentLanguage(const std::string& language) {
  engine::Store::Get().WriteString(LANGUAGE_PREF_KEY, language);
}

void Localization::SetLanguage(Languages language) {
  std::string name(LanguageName(language));
  if (name.empty() || name == CurrentLanguage()) return;
  SetCurrentLanguage(name);
  AnnounceLanguage();
}

void Localization::AnnounceLanguage() {
  // Every number on screen in the language's own digits, not only the ones a translation
  // filled in: a row never shows two kinds.
  const auto zero = engine::Utf8::Decode(TranslationTable::ConvertToArabicNumerals(CurrentLanguage(), "0"));
  engine::Text::SetDigitZero(zero.empty() ? U'0' : static_cast<char32_t>(zero[0]));
  OnLanguageUpdated().Raise();
}

std::string Localization::Translate(std::string_view key, std::initializer_list<FormatArg> args) {
  const std::span<const FormatArg> given(args.begin(), args.size());
  if (instance_) return instance_->translation(key, given);
  if (given.empty()) return std::string(key);
  auto filled = CompositeFormat::Format(key, given);
  return filled ? *std::move(filled) : std::string(key);
}

std::string Localization::translation(std::string_view key) const {
  return _localizationData.translation(CurrentLanguage(), key);
}

std::string Localization::translation(std::string_view key,
                                         std::span<const FormatArg> args) const {
  return _localizationData.translation(CurrentLanguage(), key, args);
}

void Localization::ReadTableAsset(std::string_view resourcePath) {
  const std::string name = std::string(resourcePath) + ".csv";
  auto file = engine::Resources::Find(resourcePath, ".csv");
  // A FindNonFile match only supplies csvSource for log lines; csvFile stays nullopt, which
  // LoadAsset reports as an error.
  auto other = file ? std::nullopt : engine::Resources::FindNonFile(resourcePath, ".csv");
  csvSource = file ? file->string() : other ? other->string()
                                            : (engine::Resources::MainRoot() / name).string();
  csvFile = file ? engine::Resources::ReadFile(*file) : std::nullopt;
}

void Localization::LoadCSV() {
  _availableLanguages.clear();
  for (auto name : kLanguageNames) _availableLanguages.emplace(name);
  // A missing or empty table is logged by the loader and announces nothing.
  if (_localizationData.LoadAsset(csvFile, csvSource)) AnnounceLanguage();
}

void Localization::Created() {
  Localization* self = this;
  // Claimed before loading, because LoadCSV raises the event and listeners reach the table through
  // Instance(). If the claim fails, no table is loaded.
  if (!ClaimSingleton(instance_, self)) return;
  LoadCSV();
}

void Localization::Destroyed() { ReleaseSingleton(instance_, this); }

void LanguageSelection::setLanguage(int LanguageID) {
  if (auto* loc = Localization::Instance()) loc->SetLanguage(LanguageID);
}

}  // namespace loom
