/*
 * Turns the mission list into JSON text and back, and supplies the built-in missions. Reading is
 * lenient about what is absent and strict about what is present: a missing member keeps its
 * default, while one wrong value rejects the whole text with an error naming its place.
 */
#include "game/home/MissionsList.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"

namespace loom {

using nlohmann::json;

std::string MissionsList::ToJson() const {
  json list = json::array();
  for (const Mission& m : objectives) {
    json o = json::object();
    o["isCompleted"] = m.isCompleted;
    // Stored as its number, so the enum's values are part of the file form: renumbering them would
    // change the missions in saved files.
    o["objectiveType"] = static_cast<int>(m.objectiveType);
    o["target"] = m.target;
    o["description"] = m.description;
    o["progress"] = m.progress;
    o["rewardCoins"] = m.rewardCoins;
    list.push_back(std::move(o));
  }
  json root = json::object();
  root["objectives"] = std::move(list);
  return engine::Resources::JsonText(root);
}

std::optional<MissionsList> MissionsList::FromJson(std::string_view text, std::string& error) {
  // With exceptions off, a syntax error comes back as a discarded value instead of being thrown.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "the top level is not an object";
    return std::nullopt;
  }
  MissionsList list;
  // An object without the member, such as {}, is a valid empty list and not an error.
  if (!root.contains("objectives")) return list;
  const json& items = root["objectives"];
  if (!items.is_array()) {
    error = "\"objectives\" is not an array";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const json& o = items[i];
    const std::string where = "objectives[" + std::to_string(i) + "]";
    if (!o.is_object()) {
      error = where + " is not an object";
      return std::nullopt;
    }
    Mission m;
    // A missing key leaves `out` as it was and counts as success.
    auto number = [&](const char* key, int& out, int min) {
      if (!o.contains(key)) return true;
      const json& v = o[key];
      // Compared as long long before it is narrowed to int. The upper bound leaves an int room for
      // later additions to progress. A value written as 3.0 is refused, since it parses as a
      // float.
      if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > 1'000'000'000) {
        error = where + "." + key + " is not a whole number from " + std::to_string(min);
        return false;
      }
      out = v.get<int>();
      return true;
    };
    if (o.contains("isCompleted")) {
      if (!o["isCompleted"].is_boolean()) {
        error = where + ".isCompleted is not true or false";
        return std::nullopt;
      }
      m.isCompleted = o["isCompleted"].get<bool>();
    }
    int type = static_cast<int>(m.objectiveType);
    if (!number("objectiveType", type, 0) || !number("target", m.target, 1) ||
        !number("progress", m.progress, 0) || !number("rewardCoins", m.rewardCoins, 0))
      return std::nullopt;
    // Checked while still an int: 7 passes the lower bound in `number`, but the types end at 6.
    if (type >= kMissionTypeCount) {
      error = where + ".objectiveType " + std::to_string(type) + " names no mission type";
      return std::nullopt;
    }
    m.objectiveType = static_cast<MissionType>(type);
    if (o.contains("description")) {
      if (!o["description"].is_string() || o["description"].get<std::string>().size() > 200) {
        error = where + ".description is not a text of up to 200 bytes";
        return std::nullopt;
      }
      m.description = o["description"].get<std::string>();
    }
    list.objectives.push_back(std::move(m));
  }
  return list;
}

MissionsList MissionsList::Defaults() {
  using T = MissionType;
  auto mission = [](T type, int target, const char* text, int coins) {
    Mission m;
    m.objectiveType = type;
    m.target = target;
    // The text is also the translation key, so rewording it here needs the same change in the
    // translations.
    m.description = text;
    m.rewardCoins = coins;
    return m;
  };
  return MissionsList{{
      mission(T::CompleteLevels, 3, "Complete {0} levels", 50),
      mission(T::CompleteLanes, 10, "Complete {0} stages", 40),
      mission(T::GetCoins, 200, "Collect {0} coins", 50),
      mission(T::UseUndo, 3, "Use Undo {0} times", 30),
      mission(T::UseAdLane, 2, "Use Extra Space {0} times", 40),
      mission(T::SpendCoins, 150, "Spend {0} coins", 60),
      mission(T::SkipLevel, 2, "Skip {0} levels", 30),
  }};
}

}  // namespace loom
