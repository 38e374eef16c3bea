/*
 * Maps each language between its number, its identifier, its tag for text shaping and its own
 * name. The enum value is the index into each of these arrays, so a lookup by number is a range
 * check and an array read, while a lookup by identifier searches kLanguageNames first. Unknown
 * input gives nullopt, an empty view or, for tags, "en".
 */
#include "game/i18n/Languages.h"

namespace loom {
namespace {

// Must stay in enum value order: value 5, German, reads entry 5, "Deutsch".
constexpr std::array<std::string_view, kLanguageCount> kNativeNames = {
    "English",       "العربية",          "繁體中文",       "Čeština",    "Français",
    "Deutsch",       "Magyar",           "Bahasa Indonesia", "Italiano", "日本語",
    "한국어",         "Bahasa Melayu",    "Polski",         "Português",  "Română",
    "Русский",       "Español",          "ไทย",            "Türkçe",     "Tiếng Việt",
    "简体中文",       "हिन्दी",
};

}  // namespace

std::optional<Languages> LanguageFromValue(int value) {
  if (value < 0 || value >= kLanguageCount) return std::nullopt;
  return static_cast<Languages>(value);
}

std::string_view LanguageName(Languages language) {
  // The enum type can hold a number cast from outside its members, so the range is checked before
  // indexing.
  const int v = static_cast<int>(language);
  return v >= 0 && v < kLanguageCount ? kLanguageNames[v] : std::string_view{};
}

std::optional<Languages> LanguageFromName(std::string_view name) {
  for (int v = 0; v < kLanguageCount; ++v)
    if (kLanguageNames[v] == name) return static_cast<Languages>(v);
  return std::nullopt;
}

bool IsLanguageName(std::string_view name) { return LanguageFromName(name).has_value(); }

std::string_view LanguageTag(std::string_view name) {
  static constexpr std::array<std::string_view, kLanguageCount> tags = {
      "en", "ar", "zh-Hant", "cs", "fr", "de", "hu", "id", "it", "ja", "ko",
      "ms", "pl", "pt", "ro", "ru", "es", "th", "tr", "vi", "zh-Hans", "hi"};
  auto lang = LanguageFromName(name);
  return lang ? tags[static_cast<int>(*lang)] : "en";
}

std::string_view LanguageNativeName(Languages language) {
  const int v = static_cast<int>(language);
  return v >= 0 && v < kLanguageCount ? kNativeNames[v] : std::string_view{};
}

}  // namespace loom
