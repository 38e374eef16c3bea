/*
 * Reads and writes a stage as JSON and settles the colours of its coils. FromJson checks each cell
 * according to its type, and ToJsonText writes the fields back in a form it can read. RandomCoils
 * stays text until DrawColors parses it into a working list, which it uses up cell by cell without
 * changing the stage. FromJson and DrawColors should get the same disableRandom, because only a
 * stage read with it set is sure to have a Value given for each coil.
 */
#include "game/leveldata/StageData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "game/leveldata/AssetJsonReader.h"

namespace loom {
using nlohmann::json;
using R = AssetJsonReader;

bool StageData::HasTutorial() const {
  // The unsigned char parameter matters: isspace is undefined for negative values, which bytes of
  // non-ASCII text can be.
  return std::any_of(Tutorial.begin(), Tutorial.end(),
                     [](unsigned char c) { return !std::isspace(c); });
}

int StageData::CountCells(CellType type) const {
  return static_cast<int>(
      std::count_if(Data.begin(), Data.end(), [type](const CellData& c) { return c.Type == type; }));
}

std::vector<int> StageData::ParseColorList(std::string_view text) {
  std::vector<int> ids;
  std::size_t start = 0;
  // The <= lets the last entry through, and start then becomes size + 1 and ends the loop. An
  // empty text yields one empty entry, which is dropped, as is the gap in "3,,4".
  while (start <= text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view entry = text.substr(start, comma - start);
    while (!entry.empty() && std::isspace(static_cast<unsigned char>(entry.front())))
      entry.remove_prefix(1);
    while (!entry.empty() && std::isspace(static_cast<unsigned char>(entry.back())))
      entry.remove_suffix(1);
    bool negative = false;
    if (!entry.empty() && (entry.front() == '+' || entry.front() == '-')) {
      negative = entry.front() == '-';
      entry.remove_prefix(1);
    }
    // Digits only after the sign: from_chars would accept a second sign.
    if (!entry.empty() && std::all_of(entry.begin(), entry.end(), [](char c) {
          return c >= '0' && c <= '9';
        })) {
      // Parsed wider than int so that the sign can be applied before the range test, which lets
      // −2147483648 pass. 9999999999 fits here but is dropped by that test; longer numbers already
      // fail in from_chars.
      long long v = 0;
      auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), v);
      if (ec == std::errc() && end == entry.data() + entry.size()) {
        if (negative) v = -v;
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
          ids.push_back(static_cast<int>(v));
      }
    }
    start = comma + 1;
  }
  return ids;
}

StageData::ColorDraw StageData::DrawColors(bool disableRandom,
                                           const std::function<int(int, int)>& range) const {
  ColorDraw out;
  out.cell.assign(Data.size(), -1);
  std::vector<int> list = ColorList();
  for (std::size_t i = 0; i < Data.size(); ++i) {
    const CellData& c = Data[i];
    bool draws = c.Type == CellType::CoilLocked || (c.Type == CellType::Coil && !disableRandom);
    if (c.Type == CellType::Coil && disableRandom) {
      out.cell[i] = c.Value;
    } else if (draws) {
      // An empty list makes no call to range, so a shortfall also changes how many numbers are
      // taken from a shared generator.
      if (list.empty()) {
        ++out.shortfall;
        out.cell[i] = 0;
        continue;
      }
      int pick = range(0, static_cast<int>(list.size()));
      // Keeps the index inside the list even if the callback breaks its contract.
      pick = std::clamp(pick, 0, static_cast<int>(list.size()) - 1);
      int id = list[static_cast<std::size_t>(pick)];
      // The first equal entry goes, not the picked one: picking index 2 of 3, 0, 3 leaves 0, 3.
      // The order left behind decides what later indexes draw, so erasing at pick would change the
      // board for the same random numbers.
      list.erase(std::find(list.begin(), list.end(), id));
      out.cell[i] = id;
    }
  }
  return out;
}

StageData StageData::FromJson(const json& j, const std::string& path, bool disableRandom) {
  StageData s;
  s.Width = R::Int(j, "Width", path, 1, kMaxSide);
  s.Height = R::Int(j, "Height", path, 1, kMaxSide);
  s.RandomCoils = R::String(j, "RandomCoils", path, kMaxText);
  s.LockedCoils = R::OptionalString(j, "LockedCoils", path, kMaxText).value_or("");
  s.Tutorial = R::String(j, "Tutorial", path, kMaxText);
  std::string dataPath = R::Path(path, "Data");
  const json& data = R::Array(j, "Data", path, 0, static_cast<std::size_t>(kMaxSide * kMaxSide));
  s.Data.reserve(data.size());
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::string cp = R::Path(dataPath, i);
    const json& cj = data[i];
    CellData c;
    // The bounds match the first and last CellType, so the cast always gives a named type. A new
    // type needs the upper bound raised.
    c.Type = static_cast<CellType>(R::Int(cj, "Type", cp, 0, 4));
    switch (c.Type) {
      case CellType::Coil:
        c.isActive = R::Bool(cj, "isActive", cp);
        // With disableRandom the Value is the coil's final colour, so it is required and held to
        // 0..255. Otherwise the colour is drawn, and a missing Value becomes 0.
        if (disableRandom) c.Value = R::Int(cj, "Value", cp, 0, 255);
        else c.Value = R::OptionalInt(cj, "Value", cp, std::numeric_limits<int>::min(),
                                      std::numeric_limits<int>::max()).value_or(0);
        break;
      case CellType::Wall:
        c.Value = R::Int(cj, "Value", cp, 0, kWallShapes - 1);
        c.Direction = static_cast<Direction>(R::Int(cj, "Direction", cp, 0, 3));
        break;
      case CellType::Tube:
        c.Value = R::Int(cj, "Value", cp, 0, kMaxTubeNumber);
        c.Direction = static_cast<Direction>(R::Int(cj, "Direction", cp, 0, 3));
        break;
      default:
        break;
    }
    // Fields play does not read for this type are kept when they are well formed.
    if (c.Type != CellType::Wall && c.Type != CellType::Tube) {
      // A number outside 0..3, such as 7, is ignored and leaves the default Up, so no invalid
      // Direction is stored.
      if (auto d = R::OptionalInt(cj, "Direction", cp, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max());
          d && *d >= 0 && *d <= 3)
        c.Direction = static_cast<Direction>(*d);
      // A coil's Value was already read under its own rules in the switch and must not be read
      // again here.
      if (c.Type != CellType::Coil)
        c.Value = R::OptionalInt(cj, "Value", cp, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()).value_or(0);
    }
    if (c.Type != CellType::Coil) c.isActive = R::OptionalBool(cj, "isActive", cp).value_or(false);
    c.String = R::OptionalString(cj, "String", cp, kMaxText).value_or("");
    s.Data.push_back(std::move(c));
  }
  return s;
}

namespace {

// dump adds the surrounding quotes and escapes quotes, backslashes and control characters; it
// throws on text that is not valid UTF-8.
std::string Quote(const std::string& s) { return json(s).dump(); }

}  // namespace

std::string StageData::ToJsonText(int indent) const {
  std::string pad(static_cast<std::size_t>(indent), ' ');
  std::string in = pad + "  ";
  std::string out = pad + "{\n";
  out += in + "\"Width\": " + std::to_string(Width) + ",\n";
  out += in + "\"Height\": " + std::to_string(Height) + ",\n";
  out += in + "\"RandomCoils\": " + Quote(RandomCoils) + ",\n";
  out += in + "\"LockedCoils\": " + Quote(LockedCoils) + ",\n";
  out += in + "\"Tutorial\": " + Quote(Tutorial) + ",\n";
  out += in + "\"Data\": [\n";
  for (std::size_t i = 0; i < Data.size(); ++i) {
    const CellData& c = Data[i];
    // Every field is written whatever the type, with enums as the numbers FromJson expects, so
    // values play does not read survive a round trip.
    out += in + "  {\"Type\": " + std::to_string(static_cast<int>(c.Type)) +
           ", \"Value\": " + std::to_string(c.Value) +
           ", \"Direction\": " + std::to_string(static_cast<int>(c.Direction)) +
           ", \"isActive\": " + (c.isActive ? "true" : "false") +
           ", \"String\": " + Quote(c.String) + "}";
    // JSON allows no comma after the last cell.
    out += i + 1 < Data.size() ? ",\n" : "\n";
  }
  out += in + "]\n";
  // Ends without a newline or comma, so the caller can place the stage in a list.
  out += pad + "}";
  return out;
}

}  // namespace loom
