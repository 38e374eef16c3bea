/*
 * Reads typed, range-checked values out of parsed JSON, and names the exact place when one does
 * not fit. There are two error styles: the field readers throw Error through Fail and leave
 * catching it to their caller, while Parse and LoadSource log the problem and return an empty
 * optional. The usual path is LoadSource for the text, Parse for the tree, then the field readers,
 * which pass a growing path such as "a[2].b" down for their messages.
 */
#include "game/leveldata/AssetJsonReader.h"

#include <cmath>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace loom {
using nlohmann::json;

namespace {

// Words a value's type for messages. Signed and unsigned integers are separate types in the
// library but read the same to a user; the default covers its binary and discarded values.
const char* TypeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "an array";
    case json::value_t::object: return "an object";
    default: return "something else";
  }
}

}  // namespace

std::string AssetJsonReader::Path(std::string_view parent, std::string_view key) {
  // At the top level there is no parent, so the key stands alone without a leading dot; "a" and
  // "b" give "a.b".
  if (parent.empty()) return std::string(key);
  return std::string(parent) + "." + std::string(key);
}

std::string AssetJsonReader::Path(std::string_view parent, std::size_t index) {
  // Entry 3 of "a" becomes "a[3]", counted from 0.
  return std::string(parent) + "[" + std::to_string(index) + "]";
}

void AssetJsonReader::Fail(const std::string& path, std::string what) {
  // Never returns, and the readers depend on that: the code after each check assumes the check has
  // passed.
  throw Error{path, std::move(what)};
}

std::string AssetJsonReader::Show(const json& value) {
  std::string s = value.dump();
  // Keeps messages short: text of up to 40 bytes is shown whole, longer text as its first 37 bytes
  // and three dots, again 40.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

bool AssetJsonReader::Has(const json& object, std::string_view key) {
  // A key whose value is null still counts as present, so the optional readers reject it with an
  // error instead of treating it as absent. A value that is not an object has no keys and gives
  // false.
  return object.is_object() && object.contains(key);
}

const json& AssetJsonReader::Field(const json& object, std::string_view key,
                                   const std::string& parent) {
  // Checked before the lookup so that a wrong container is reported as such, under its own path,
  // and not as a missing key.
  if (!object.is_object())
    Fail(parent.empty() ? "(top level)" : parent,
         std::string("must be an object, got ") + TypeName(object));
  auto it = object.find(key);
  if (it == object.end()) Fail(Path(parent, key), "is missing");
  // The reference points into the caller's object and is valid only as long as that object lives
  // and is not changed.
  return *it;
}

int AssetJsonReader::Int(const json& value, const std::string& path, int min, int max) {
  std::string range = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
  // A number written as 3.0 is stored as a float and is refused, even though its value is whole.
  if (!value.is_number_integer())
    Fail(path, "must be " + range + ", got " + TypeName(value) + " " + Show(value));
  bool inRange;
  // The parser stores non-negative integers as unsigned, so those are compared as unsigned and
  // values beyond the signed 64-bit range are not misread.
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    // A negative min must not be cast, since -1 would become the largest 64-bit value; an unsigned
    // value is above it anyway. With the range -5 to 10, 7 passes on the max test alone.
    inRange = min <= 0 ? u <= static_cast<std::uint64_t>(max)
                       : u >= static_cast<std::uint64_t>(min) && u <= static_cast<std::uint64_t>(max);
  } else {
    auto i = value.get<std::int64_t>();
    inRange = i >= min && i <= max;
  }
  if (!inRange) Fail(path, "must be " + range + ", got " + Show(value));
  // The cast to int cannot lose anything, because the range check has already bounded the value by
  // two ints.
  return static_cast<int>(value.get<std::int64_t>());
}

int AssetJsonReader::Int(const json& object, std::string_view key, const std::string& parent,
                         int min, int max) {
  std::string path = Path(parent, key);
  return Int(Field(object, key, parent), path, min, max);
}

std::optional<int> AssetJsonReader::OptionalInt(const json& object, std::string_view key,
                                                const std::string& parent, int min, int max) {
  // Only absence gives nullopt; a present value of the wrong type or range still throws, as in the
  // other optional readers.
  if (!Has(object, key)) return std::nullopt;
  return Int(object, key, parent, min, max);
}

bool AssetJsonReader::Bool(const json& object, std::string_view key, const std::string& parent) {
  std::string path = Path(parent, key);
  const json& v = Field(object, key, parent);
  if (!v.is_boolean()) Fail(path, std::string("must be true or false, got ") + TypeName(v) + " " + Show(v));
  return v.get<bool>();
}

std::optional<bool> AssetJsonReader::OptionalBool(const json& object, std::string_view key,
                                                  const std::string& parent) {
  if (!Has(object, key)) return std::nullopt;
  return Bool(object, key, parent);
}

std::string AssetJsonReader::String(const json& value, const std::string& path,
                                    std::size_t maxLength) {
  if (!value.is_string()) Fail(path, std::string("must be a string, got ") + TypeName(value));
  // Borrowed by reference, so an overlong string is refused before any copy is made.
  const auto& s = value.get_ref<const std::string&>();
  // The size is in bytes, so a letter such as é in UTF-8 uses two of the allowance.
  if (s.size() > maxLength)
    Fail(path, "is longer than " + std::to_string(maxLength) + " characters");
  return s;
}

std::string AssetJsonReader::String(const json& object, std::string_view key,
                                    const std::string& parent, std::size_t maxLength) {
  std::string path = Path(parent, key);
  return String(Field(object, key, parent), path, maxLength);
}

std::optional<std::string> AssetJsonReader::OptionalString(const json& object,
                                                           std::string_view key,
                                                           const std::string& parent,
                                                           std::size_t maxLength) {
  if (!Has(object, key)) return std::nullopt;
  return String(object, key, parent, maxLength);
}

const json& AssetJsonReader::Array(const json& object, std::string_view key,
                                   const std::string& parent, std::size_t minSize,
                                   std::size_t maxSize) {
  std::string path = Path(parent, key);
  const json& v = Field(object, key, parent);
  if (!v.is_array()) Fail(path, std::string("must be an array, got ") + TypeName(v));
  // Both bounds are inclusive; equal bounds demand an exact count.
  if (v.size() < minSize || v.size() > maxSize)
    Fail(path, "must have " + std::to_string(minSize) + " to " + std::to_string(maxSize) +
                   " entries, has " + std::to_string(v.size()));
  return v;
}

engine::Color AssetJsonReader::Color(const json& value, const std::string& path) {
  if (!value.is_array() || value.size() != 4)
    Fail(path, "must be a colour [r, g, b, a], got " + Show(value));
  float c[4];
  for (int i = 0; i < 4; ++i) {
    const json& v = value[static_cast<std::size_t>(i)];
    // Integers are accepted as channels too, so [1, 0.5, 0, 1] is valid.
    if (!v.is_number()) Fail(path, "must be a colour of four numbers, got " + Show(value));
    double d = v.get<double>();
    // NaN fails neither comparison, so it needs the finite test. The check runs on the double,
    // before narrowing to float.
    if (!std::isfinite(d) || d < 0.0 || d > 1.0)
      Fail(path, "channels must lie between 0 and 1, got " + Show(value));
    c[i] = static_cast<float>(d);
  }
  return {c[0], c[1], c[2], c[3]};
}

std::string AssetJsonReader::ArtId(const json& value, const std::string& path) {
  std::string s = String(value, path, 64);
  // String sets only an upper limit of 64, so emptiness is tested separately.
  if (s.empty()) Fail(path, "must name an art id, got an empty string");
  return s;
}

std::optional<json> AssetJsonReader::Parse(std::string_view text, std::string_view name,
                                           std::string* error) {
  std::string reason;
  auto json = engine::Resources::TryParseJson(text, &reason);
  // Invalid text does not throw: the parser's reason is logged under the given name, copied to
  // error if wanted, and the empty optional is returned.
  if (!json) Report(std::string(name) + ": not valid JSON: " + reason, error);
  return json;
}

std::optional<AssetJsonReader::Source> AssetJsonReader::LoadSource(std::string_view resourcePath,
                                                                   std::string_view kind) {
  auto file = engine::Resources::Find(resourcePath, ".json");
  if (!file) {
    // Runs only after the file lookup has failed, to tell something that exists but is not a file
    // from a path that is simply absent.
    if (auto other = engine::Resources::FindNonFile(resourcePath, ".json")) {
      engine::Log::Error(other->string() + ": is not a file, so no " + std::string(kind) +
                         " asset");
      return std::nullopt;
    }
    engine::Log::Error(std::string(resourcePath) + ": no such " + std::string(kind) + " asset");
    return std::nullopt;
  }
  auto text = engine::Resources::ReadFile(*file);
  if (!text) {
    engine::Log::Error(file->string() + ": cannot be read");
    return std::nullopt;
  }
  // The path travels with the text so that later messages can name the file.
  return Source{file->string(), std::move(*text)};
}

void AssetJsonReader::Report(const std::string& line, std::string* error) {
  engine::Log::Error(line);
  // The caller's string is optional; the log line is written either way.
  if (error) *error = line;
}

}  // namespace loom
