#pragma once
// Typed, bounds-checked reads of JSON asset fields. Every failure throws AssetJsonReader::Error
// naming the field by its path ("Stages[1].Data[4].Type"); the asset loaders catch it, log one
// line naming the file and the field, and hand back nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace loom {

class AssetJsonReader {
 public:
  struct Error {
    std::string field;  // path of the offending field
    std::string what;   // what is wrong with it
  };

  // "Stages" + 3 → "Stages[3]"; "Stages[3]" + "Data" → "Stages[3].Data".
  static std::string Path(std::string_view parent, std::string_view key);
  static std::string Path(std::string_view parent, std::size_t index);

  static bool Has(const nlohmann::json& object, std::string_view key);
  // The field `key` of `object` (at `parent`); throws when `object` is not an object or lacks
  // the key.
  static const nlohmann::json& Field(const nlohmann::json& object, std::string_view key,
                                     const std::string& parent);

  static int Int(const nlohmann::json& value, const std::string& path, int min, int max);
  static int Int(const nlohmann::json& object, std::string_view key, const std::string& parent,
                 int min, int max);
  static std::optional<int> OptionalInt(const nlohmann::json& object, std::string_view key,
                                        const std::string& parent, int min, int max);
  static bool Bool(const nlohmann::json& object, std::string_view key, const std::string& parent);
  static std::optional<bool> OptionalBool(const nlohmann::json& object, std::string_view key,
                                          const std::string& parent);
  static std::string String(const nlohmann::json& value, const std::string& path,
                            std::size_t maxLength);
  static std::string String(const nlohmann::json& object, std::string_view key,
                            const std::string& parent, std::size_t maxLength);
  static std::optional<std::string> OptionalString(const nlohmann::json& object,
                                                   std::string_view key, const std::string& parent,
                                                   std::size_t maxLength);
  // An array with a length in [minSize, maxSize].
  static const nlohmann::json& Array(const nlohmann::json& object, std::string_view key,
                                     const std::string& parent, std::size_t minSize,
                                     std::size_t maxSize);
  // A colour written as [r, g, b, a], each a number from 0 to 1.
  static engine::Color Color(const nlohmann::json& value, const std::string& path);
  // An art id: a non-empty string of at most 64 characters.
  static std::string ArtId(const nlohmann::json& value, const std::string& path);

  [[noreturn]] static void Fail(const std::string& path, std::string what);

  // Short rendering of a JSON value for messages (clipped).
  static std::string Show(const nlohmann::json& value);

  // The text of the asset at `resourcePath` ("Levels/3") and the file it came from; a missing,
  // unreadable or folder-shaped asset logs one error naming it and the `kind` of asset.
  struct Source {
    std::string file;
    std::string text;
  };
  static std::optional<Source> LoadSource(std::string_view resourcePath, std::string_view kind);

  // Parses JSON text; on failure logs "<name>: not valid JSON: ..." and stores it in `error`.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view name,
                                             std::string* error);
  // Runs `read(json)` → T; an Error becomes one log line "<name>: field '<path>' <what>".
  template <class T, class Fn>
  static std::unique_ptr<T> Read(const nlohmann::json& json, std::string_view name,
                                 std::string* error, Fn&& read) {
    try {
      return std::make_unique<T>(read(json));
    } catch (const Error& e) {
      Report(std::string(name) + ": field '" + e.field + "' " + e.what, error);
    } catch (const nlohmann::json::exception& e) {
      Report(std::string(name) + ": " + e.what(), error);
    } catch (const std::exception& e) {
      Report(std::string(name) + ": cannot be read: " + e.what(), error);
    }
    return nullptr;
  }
  static void Report(const std::string& line, std::string* error);
};

}  // namespace loom
