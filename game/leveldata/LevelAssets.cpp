/*
 * Turns level JSON into a LevelAssets and writes one back out as text. Loading is a chain: Load
 * builds a resource path, LoadResource fetches the text, FromText parses it, and FromJson runs the
 * local Read inside AssetJsonReader::Read. The local Read takes the fields one by one within range
 * limits, then CheckPlayable compares fields with each other if Playable was asked for. Both stop
 * at the first bad field by throwing; the wrapper turns that into one log line and a null result,
 * so a caller never gets a half-filled level.
 */
#include "game/leveldata/LevelAssets.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/leveldata/AssetJsonReader.h"

namespace loom {
using nlohmann::json;
using R = AssetJsonReader;

namespace {

std::string Num(int v) { return std::to_string(v); }

// Measures every colour id against the length of texture_Colors and every size against the array
// it describes. It throws at the first mismatch, so a load names one problem even when a level has
// several.
void CheckPlayable(const LevelAssets& l) {
  const int colors = l.ColorCount();
  if (static_cast<int>(l.ColorsPalette_id.size()) < colors)
    R::Fail("ColorsPalette_id", "has " + Num(static_cast<int>(l.ColorsPalette_id.size())) +
                                    " entries for " + Num(colors) + " colours");
  for (std::size_t p = 0; p < l.texture_Data.size(); ++p)
    if (l.texture_Data[p] >= colors)
      R::Fail(R::Path("texture_Data", p), "colour id " + Num(l.texture_Data[p]) +
                                              " is not below the " + Num(colors) +
                                              " colours of texture_Colors");
  // Slices of 10 and 6 rows need 16 × 32 = 512 pixels. Covering fewer rows than the picture holds
  // is accepted here; LevelRules reports that as a warning.
  long rows = 0;
  for (int s : l.Slices) rows += s;
  if (rows * LevelAssets::kRowWidth > static_cast<long>(l.texture_Data.size()))
    R::Fail("Slices", "cover " + std::to_string(rows) + " rows, texture_Data holds " +
                          Num(static_cast<int>(l.texture_Data.size()) / LevelAssets::kRowWidth));
  // Extra stages pass, but the loop below still checks them.
  if (l.Stages.size() < l.Slices.size())
    R::Fail("Stages", "has " + Num(static_cast<int>(l.Stages.size())) + " entries for " +
                          Num(l.StageCount()) + " slices");
  for (std::size_t s = 0; s < l.Stages.size(); ++s) {
    const StageData& st = l.Stages[s];
    std::string sp = R::Path("Stages", s);
    int cells = st.Width * st.Height;
    // A 5 × 4 stage needs exactly 20 cells: with fewer, an index worked out from a column and row
    // inside the grid could fall past the end of Data.
    if (static_cast<int>(st.Data.size()) != cells)
      R::Fail(R::Path(sp, "Data"), "has " + Num(static_cast<int>(st.Data.size())) +
                                       " cells, Width × Height is " + Num(cells));
    for (int id : st.ColorList())
      if (id < 0 || id >= colors)
        R::Fail(R::Path(sp, "RandomCoils"),
                "lists colour id " + Num(id) + ", the level has " + Num(colors) + " colours");
    // A coil's own Value is held to the colour count only when DisableRandom is set.
    if (l.DisableRandom)
      for (std::size_t i = 0; i < st.Data.size(); ++i)
        if (st.Data[i].Type == StageData::CellType::Coil && st.Data[i].Value >= colors)
          R::Fail(R::Path(R::Path(R::Path(sp, "Data"), i), "Value"),
                  "colour id " + Num(st.Data[i].Value) + " is not below the " + Num(colors) +
                      " colours");
  }
}

LevelAssets Read(const json& j, LevelAssets::Checks checks) {
  LevelAssets l;
  const std::string top;
  if (!j.is_object()) R::Fail("(top level)", "must be an object");
  l.texture_Width = R::OptionalInt(j, "texture_Width", top, 1, 4096).value_or(LevelAssets::kRowWidth);
  l.texture_Height = R::OptionalInt(j, "texture_Height", top, 0, 4096).value_or(0);

  const json& colors = R::Array(j, "texture_Colors", top, 1, LevelAssets::kMaxColors);
  for (std::size_t i = 0; i < colors.size(); ++i)
    l.texture_Colors.push_back(R::Color(colors[i], R::Path("texture_Colors", i)));

  const json& palette = R::Array(j, "ColorsPalette_id", top, 0, LevelAssets::kMaxColors);
  for (std::size_t i = 0; i < palette.size(); ++i)
    l.ColorsPalette_id.push_back(R::Int(palette[i], R::Path("ColorsPalette_id", i), 0, 255));

  const json& data = R::Array(j, "texture_Data", top, 0,
                              static_cast<std::size_t>(LevelAssets::kRowWidth * LevelAssets::kMaxRows));
  l.texture_Data.reserve(data.size());
  // The 0 to 255 limit makes the narrowing cast lossless. Whether the id names an existing colour
  // is left to CheckPlayable.
  for (std::size_t i = 0; i < data.size(); ++i)
    l.texture_Data.push_back(
        static_cast<std::uint8_t>(R::Int(data[i], R::Path("texture_Data", i), 0, 255)));

  // Each band has at least one row, so no two stages start on the same picture row.
  const json& slices = R::Array(j, "Slices", top, 1, LevelAssets::kMaxStages);
  for (std::size_t i = 0; i < slices.size(); ++i)
    l.Slices.push_back(R::Int(slices[i], R::Path("Slices", i), 1, LevelAssets::kMaxRows));

  if (auto c = R::OptionalInt(j, "CoinsReward", top, 0, 1000000000)) l.CoinsReward = *c;
  l.IsHard = R::OptionalBool(j, "IsHard", top).value_or(false);
  l.HideUI = R::Bool(j, "HideUI", top);
  l.DisableRandom = R::Bool(j, "DisableRandom", top);

  // DisableRandom must be read before this loop, since each stage's parser receives it.
  const json& stages = R::Array(j, "Stages", top, 1, LevelAssets::kMaxStages);
  for (std::size_t i = 0; i < stages.size(); ++i)
    l.Stages.push_back(StageData::FromJson(stages[i], R::Path("Stages", i), l.DisableRandom));

  // A Structure load ends without this step, so a level whose fields disagree can still be loaded
  // and handed to LevelRules::Check.
  if (checks == LevelAssets::Checks::Playable) CheckPlayable(l);
  return l;
}

// Prints at most four decimals without trailing zeros: 0.5 goes from "0.5000" to "0.5", and 1 from
// "1.0000" through "1." to "1". Finer digits are rounded away, so a level written and read back
// may differ slightly in its colours.
std::string FormatFloat(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  // JSON does not allow a number to end in a dot.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

// Adds up the bands above: with Slices 10, 6 and 8, stage 2 starts at row 16. A stage past the end
// gives the total of all bands.
int LevelAssets::StageFirstRow(int stage) const {
  int row = 0;
  for (int s = 0; s < stage && s < StageCount(); ++s) row += Slices[static_cast<std::size_t>(s)];
  return row;
}

std::unique_ptr<LevelAssets> LevelAssets::Load(int level) {
  return LoadResource("Levels/" + std::to_string(level));
}

// Runs the default Playable checks and passes no error string, so a failure is described only in
// the log.
std::unique_ptr<LevelAssets> LevelAssets::LoadResource(std::string_view resourcePath) {
  auto source = R::LoadSource(resourcePath, "level");
  if (!source) return nullptr;
  return FromText(source->text, source->file);
}

std::unique_ptr<LevelAssets> LevelAssets::FromText(std::string_view text, std::string_view name,
                                                   Checks checks, std::string* error) {
  auto j = R::Parse(text, name, error);
  if (!j) return nullptr;
  return FromJson(*j, name, checks, error);
}

std::unique_ptr<LevelAssets> LevelAssets::FromJson(const json& j, std::string_view name,
                                                   Checks checks, std::string* error) {
  return R::Read<LevelAssets>(j, name, error, [checks](const json& v) { return Read(v, checks); });
}

// Each list leaves out the comma after its last item, as JSON demands. Optional level fields are
// written even if the loaded text lacked them, with the defaults Read gave them.
std::string LevelAssets::ToJsonText() const {
  std::string out = "{\n";
  out += "  \"texture_Width\": " + std::to_string(texture_Width) + ",\n";
  out += "  \"texture_Height\": " + std::to_string(texture_Height) + ",\n";
  out += "  \"texture_Colors\": [\n";
  for (std::size_t i = 0; i < texture_Colors.size(); ++i) {
    const auto& c = texture_Colors[i];
    out += "    [" + FormatFloat(c.r) + ", " + FormatFloat(c.g) + ", " + FormatFloat(c.b) + ", " +
           FormatFloat(c.a) + "]";
    out += i + 1 < texture_Colors.size() ? ",\n" : "\n";
  }
  out += "  ],\n";
  out += "  \"ColorsPalette_id\": [";
  for (std::size_t i = 0; i < ColorsPalette_id.size(); ++i)
    out += (i ? ", " : "") + std::to_string(ColorsPalette_id[i]);
  out += "],\n";
  out += "  \"texture_Data\": [\n";
  for (std::size_t i = 0; i < texture_Data.size(); ++i) {
    if (i % kRowWidth == 0) out += "    ";
    out += std::to_string(texture_Data[i]);
    // Lines break by kRowWidth whatever texture_Width says: index 30 is followed by a space, index
    // 31 by a new line.
    if (i + 1 < texture_Data.size()) out += (i % kRowWidth == kRowWidth - 1) ? ",\n" : ", ";
  }
  out += "\n  ],\n";
  out += "  \"Slices\": [";
  for (std::size_t i = 0; i < Slices.size(); ++i) out += (i ? ", " : "") + std::to_string(Slices[i]);
  out += "],\n";
  out += "  \"Stages\": [\n";
  for (std::size_t i = 0; i < Stages.size(); ++i) {
    out += Stages[i].ToJsonText(4);
    out += i + 1 < Stages.size() ? ",\n" : "\n";
  }
  out += "  ],\n";
  out += "  \"CoinsReward\": " + std::to_string(CoinsReward) + ",\n";
  out += std::string("  \"IsHard\": ") + (IsHard ? "true" : "false") + ",\n";
  out += std::string("  \"HideUI\": ") + (HideUI ? "true" : "false") + ",\n";
  out += std::string("  \"DisableRandom\": ") + (DisableRandom ? "true" : "false") + "\n";
  out += "}\n";
  return out;
}

}  // namespace loom
