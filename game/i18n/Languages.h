#pragma once
// The 22 languages of the translation table. A language's identifier (its member name) is the
// column heading in the table, the value kept in the store and the key of the loaded tables;
// the value is the row of the settings panel's language list.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace loom {

enum class Languages : std::int32_t {
  English = 0,
  Arabic = 1,
  Chinese_Traditional = 2,
  Czech = 3,
  French = 4,
  German = 5,
  Hungarian = 6,
  Indonesian = 7,
  Italian = 8,
  Japanese = 9,
  Korean = 10,
  Malay = 11,
  Polish = 12,
  Portuguese = 13,
  Romanian = 14,
  Russian = 15,
  Spanish = 16,
  Thai = 17,
  Turkish = 18,
  Vietnamese = 19,
  Chinese_Simplified = 20,
  Hindi = 21,
};

inline constexpr int kLanguageCount = 22;

// Identifiers in value order: kLanguageNames[v] names the language with value v.
inline constexpr std::array<std::string_view, kLanguageCount> kLanguageNames = {
    "English",   "Arabic",     "Chinese_Traditional", "Czech",   "French",
    "German",    "Hungarian",  "Indonesian",          "Italian", "Japanese",
    "Korean",    "Malay",      "Polish",              "Portuguese", "Romanian",
    "Russian",   "Spanish",    "Thai",                "Turkish", "Vietnamese",
    "Chinese_Simplified",      "Hindi",
};

// The identifier of `language`; "" for a value outside 0..21.
std::string_view LanguageName(Languages language);
// The language whose identifier is exactly `name` (case-sensitive), if any.
std::optional<Languages> LanguageFromName(std::string_view name);
// The language with value `value`, if 0..21.
std::optional<Languages> LanguageFromValue(int value);
bool IsLanguageName(std::string_view name);
// The language's BCP 47 tag for text shaping ("ja", "zh-Hant"); "en" when out of range.
std::string_view LanguageTag(std::string_view name);
// How the language calls itself, for the language list ("Deutsch", "日本語"); "" when out of range.
std::string_view LanguageNativeName(Languages language);

}  // namespace loom
