/*
 * Inspects a level and lists what breaks the rules of play, going on after a finding where a load
 * would stop. Check works through the picture, the palette, the stage cut and then the stages,
 * passing its findings to a Collector that limits repeats. Stages must be visited in order,
 * because pixels of a colour left over from one band count towards later ones. The level need not
 * have passed the Playable checks, so colour ids are tested before they index the per-colour
 * counts.
 */
#include "game/leveldata/LevelRules.h"

#include <algorithm>
#include <map>

namespace loom {
using CellType = StageData::CellType;

namespace {

// The limit applies to each rule and stage pair, so a stage with many findings does not crowd out
// those of another.
constexpr int kReportedPerRule = 5;

std::string N(long v) { return std::to_string(v); }

// Holds only a reference to the output list, which must outlive it. Flush has to run once, after
// the last Add: without it findings past the limit would vanish unmentioned, and a second call
// would repeat the summaries.
class Collector {
 public:
  explicit Collector(std::vector<RuleViolation>& out) : out_(out) {}

  // Adds a violation unless this rule (in this stage) already reported enough; the overflow is
  // summarised by Flush.
  void Add(RuleViolation v) {
    // The key copies the rule id before the next line may move v away.
    auto key = std::make_pair(v.rule, v.stage);
    if (++count_[key] <= kReportedPerRule) out_.push_back(std::move(v));
    else last_[key] = v;
  }
  // Of 8 findings under one key, 5 are already listed and this adds "... and 3 more like this".
  // Summaries come after all findings, ordered by rule id and then stage.
  void Flush() {
    for (auto& [key, n] : count_)
      if (n > kReportedPerRule) {
        // Copying the last finding keeps its rule, stage and warning flag. The position is cleared
        // because the line stands for several places.
        RuleViolation v = last_[key];
        v.cellX = v.cellY = v.pixel = -1;
        v.message = "... and " + N(n - kReportedPerRule) + " more like this";
        out_.push_back(v);
      }
  }

 private:
  std::vector<RuleViolation>& out_;
  std::map<std::pair<std::string, int>, int> count_;
  std::map<std::pair<std::string, int>, RuleViolation> last_;
};

// A stage of -1 means the finding concerns the level as a whole, and Where then prints no stage.
RuleViolation V(std::string rule, std::string message, int stage = -1) {
  RuleViolation v;
  v.rule = std::move(rule);
  v.message = std::move(message);
  v.stage = stage;
  return v;
}

// Cells are numbered row by row: cell 7 in a stage 5 wide is column 2, row 1. The width must not
// be 0.
RuleViolation AtCell(std::string rule, std::string message, int stage, int cell, int width) {
  RuleViolation v = V(std::move(rule), std::move(message), stage);
  v.cellX = cell % width;
  v.cellY = cell / width;
  return v;
}

}  // namespace

// Joins the parts that are set, with negative meaning unset, and returns an empty string if none
// is. Pixel 70 prints as column 6, row 2.
std::string RuleViolation::Where() const {
  std::string w;
  if (stage >= 0) w = "stage " + N(stage);
  if (cellX >= 0) w += (w.empty() ? "" : ", ") + std::string("cell (") + N(cellX) + ", " + N(cellY) + ")";
  if (pixel >= 0)
    w += (w.empty() ? "" : ", ") + std::string("pixel ") + N(pixel) + " (column " +
         N(pixel % LevelAssets::kRowWidth) + ", row " + N(pixel / LevelAssets::kRowWidth) + ")";
  return w;
}

std::string RuleViolation::Line(const std::string& level) const {
  const std::string where = Where();
  return level + ": " + (where.empty() ? "" : where + ": ") + (warning ? "warning: " : "") +
         message + " [" + rule + "]";
}

// Built on the first call and shared afterwards. Check spells its ids as separate literals, so
// adding or renaming a rule means changing both places.
const std::vector<std::string>& LevelRules::RuleIds() {
  static const std::vector<std::string> ids = {
      "picture-size", "pixel-color",   "palette-id",      "palette-shared", "slices",
      "slices-cover", "data-size",     "coil-color",      "coil-list",      "triple-multiple",
      "band-triple",  "triple-pixels", "open-coil",       "random-locked"};
  return ids;
}

// The palette may be null; only the test against its item count is then skipped.
std::vector<RuleViolation> LevelRules::Check(const LevelAssets& level, const PaletteAsset* palette) {
  std::vector<RuleViolation> out;
  Collector add(out);
  const int colors = level.ColorCount();
  const int W = LevelAssets::kRowWidth;
  const long pixels = static_cast<long>(level.texture_Data.size());

  // The picture.
  if (level.texture_Width != W) {
    RuleViolation v = V("picture-size", "texture_Width is " + N(level.texture_Width) +
                                            "; play weaves 32 pixels to a row");
    v.warning = true;
    add.Add(v);
  }
  // A texture_Height of 0, which is also what Read fills in when the field is absent, leaves only
  // the test for whole rows.
  if (pixels % W != 0 || (level.texture_Height > 0 && level.texture_Height * W != pixels)) {
    RuleViolation v = V("picture-size", "texture_Data holds " + N(pixels) + " pixels, not " +
                                            "texture_Height (" + N(level.texture_Height) +
                                            ") rows of 32");
    v.warning = true;
    add.Add(v);
  }
  for (long p = 0; p < pixels; ++p)
    if (level.texture_Data[static_cast<std::size_t>(p)] >= colors) {
      RuleViolation v = V("pixel-color", "colour id " + N(level.texture_Data[static_cast<std::size_t>(p)]) +
                                             " is not below the " + N(colors) + " colours");
      v.pixel = static_cast<int>(p);
      // Looks for the band holding the pixel's row: with Slices 10 and 6, pixel 330 lies in row 10
      // and so in stage 1. A row below the last band keeps stage -1.
      long rowStart = 0;
      for (int s = 0; s < level.StageCount(); ++s) {
        long rows = level.Slices[static_cast<std::size_t>(s)];
        if (p / W >= rowStart && p / W < rowStart + rows) v.stage = s;
        rowStart += rows;
      }
      add.Add(v);
    }

  // The palette.
  if (static_cast<int>(level.ColorsPalette_id.size()) < colors)
    add.Add(V("palette-id", "ColorsPalette_id has " + N(static_cast<long>(level.ColorsPalette_id.size())) +
                                " entries for " + N(colors) + " colours"));
  // Maps a palette item to the first colour that uses it. With ids 4, 7, 4 the second 4 fails to
  // insert, and colours 0 and 2 are reported as sharing item 4.
  std::map<int, int> paletteUser;
  for (int c = 0; c < colors && c < static_cast<int>(level.ColorsPalette_id.size()); ++c) {
    int p = level.ColorsPalette_id[static_cast<std::size_t>(c)];
    if (palette && p >= static_cast<int>(palette->Items.size()))
      add.Add(V("palette-id", "colour " + N(c) + " names palette item " + N(p) + ", the palette has " +
                                  N(static_cast<long>(palette->Items.size()))));
    auto [it, fresh] = paletteUser.emplace(p, c);
    if (!fresh) {
      RuleViolation v = V("palette-shared", "colours " + N(it->second) + " and " + N(c) +
                                                " share palette item " + N(p) +
                                                ": their coils look alike");
      v.warning = true;
      add.Add(v);
    }
  }

  // The stage cut.
  long sliceRows = 0;
  for (int s : level.Slices) sliceRows += s;
  // An incomplete last row is left out of the comparison: 500 pixels make 15 full rows, so 16
  // sliced rows are an error, 14 a warning and 15 fine.
  if (sliceRows * W > pixels)
    add.Add(V("slices", "Slices cover " + N(sliceRows) + " rows, the picture has " + N(pixels / W)));
  else if (sliceRows * W < pixels - (pixels % W)) {
    RuleViolation v = V("slices-cover", "Slices cover " + N(sliceRows) + " of the picture's " +
                                            N(pixels / W) + " rows; the rest is never sewn");
    v.warning = true;
    add.Add(v);
  }
  if (level.Stages.size() < level.Slices.size())
    add.Add(V("slices", N(level.StageCount()) + " slices but only " +
                            N(static_cast<long>(level.Stages.size())) + " stages"));

  // The stages.
  std::vector<long> pixelsLeft(static_cast<std::size_t>(colors), 0);
  long rowStart = 0;
  // Only stages that have both a slice and a grid are examined, which keeps both lookups in
  // bounds.
  const int played = std::min(level.StageCount(), static_cast<int>(level.Stages.size()));
  for (int s = 0; s < played; ++s) {
    const StageData& st = level.Stages[static_cast<std::size_t>(s)];
    const int cells = st.Width * st.Height;
    const bool sized = static_cast<int>(st.Data.size()) == cells;
    if (!sized)
      add.Add(V("data-size", "Data has " + N(static_cast<long>(st.Data.size())) +
                                 " cells, Width × Height is " + N(cells), s));

    const std::vector<int> list = st.ColorList();
    // Counts how often each valid colour id is listed; the triple rules below work from these
    // numbers.
    std::vector<int> listed(static_cast<std::size_t>(colors), 0);
    for (std::size_t k = 0; k < list.size(); ++k) {
      int id = list[k];
      if (id < 0 || id >= colors)
        add.Add(V("coil-color", "RandomCoils entry " + N(static_cast<long>(k)) + " is colour id " +
                                    N(id) + ", the level has " + N(colors) + " colours", s));
      else ++listed[static_cast<std::size_t>(id)];
    }

    int coils = 0, locked = 0, open = 0;
    std::vector<int> valued(static_cast<std::size_t>(colors), 0);
    for (std::size_t i = 0; i < st.Data.size(); ++i) {
      const auto& c = st.Data[i];
      if (c.Type == CellType::Coil) {
        ++coils;
        if (c.isActive) ++open;
        if (level.DisableRandom) {
          if (c.Value < 0 || c.Value >= colors)
            add.Add(AtCell("coil-color", "coil colour " + N(c.Value) + " is not below the " +
                                             N(colors) + " colours", s, static_cast<int>(i),
                           st.Width));
          else ++valued[static_cast<std::size_t>(c.Value)];
        }
      } else if (c.Type == CellType::CoilLocked) {
        ++locked;
      }
    }
    // Colours are compared one by one only if the totals agree and no coil is locked, since a
    // locked coil has no fixed colour to count.
    if (static_cast<int>(list.size()) != coils + locked)
      add.Add(V("coil-list", "RandomCoils lists " + N(static_cast<long>(list.size())) +
                                 " colours for " + N(coils) + " coils and " + N(locked) +
                                 " locked coils", s));
    else if (level.DisableRandom && locked == 0)
      for (int c = 0; c < colors; ++c)
        if (valued[static_cast<std::size_t>(c)] != listed[static_cast<std::size_t>(c)])
          add.Add(V("coil-list", "colour " + N(c) + " is on " + N(valued[static_cast<std::size_t>(c)]) +
                                     " coils but listed " + N(listed[static_cast<std::size_t>(c)]) +
                                     " times in RandomCoils", s));
    if (level.DisableRandom && locked > 0) {
      RuleViolation v = V("random-locked", N(locked) + " locked coils draw their colours from all of "
                                           "RandomCoils although DisableRandom is set; colours may "
                                           "not come out in triples", s);
      v.warning = true;
      add.Add(v);
    }
    // A stage without coils, or with the wrong number of cells, is not reported here.
    if (sized && coils + locked > 0 && open == 0)
      add.Add(V("open-coil", "no coil is open at the start", s));

    for (int c = 0; c < colors; ++c)
      if (listed[static_cast<std::size_t>(c)] % 3 != 0)
        add.Add(V("triple-multiple", "colour " + N(c) + " is listed " + N(listed[static_cast<std::size_t>(c)]) +
                                         " times, not a whole number of triples", s));

    // Pixels of the band, on top of any an earlier stage left unsewn.
    const long rows = level.Slices[static_cast<std::size_t>(s)];
    std::vector<long> band(static_cast<std::size_t>(colors), 0);
    // The second bound matters when Slices cover more rows than the picture has.
    for (long p = rowStart * W; p < (rowStart + rows) * W && p < pixels; ++p) {
      int id = level.texture_Data[static_cast<std::size_t>(p)];
      if (id < colors) ++band[static_cast<std::size_t>(id)];
    }
    rowStart += rows;
    for (int c = 0; c < colors; ++c) {
      auto ci = static_cast<std::size_t>(c);
      pixelsLeft[ci] += band[ci];
      int triples = listed[ci] / 3;
      // Looks at this band alone, so a colour is reported here even if a later stage has coils for
      // it.
      if (band[ci] > 0 && triples == 0)
        add.Add(V("band-triple", "colour " + N(c) + " has " + N(band[ci]) +
                                     " pixels in the band but no triple of coils", s));
      // Each triple needs at least one pixel, earlier leftovers included: 3 triples with 2 pixels
      // left are reported.
      if (triples > 0 && pixelsLeft[ci] < triples)
        add.Add(V("triple-pixels", "colour " + N(c) + " has " + N(triples) + " triples but only " +
                                       N(pixelsLeft[ci]) + " pixels left to sew", s));
      // One triple is enough to use up all pixels of its colour. If stage 0 leaves 40 and stage 1
      // adds 10 with 2 triples, all 50 are gone and stage 2 starts from 0.
      if (triples > 0) pixelsLeft[ci] = 0;
    }
  }
  add.Flush();
  return out;
}

}  // namespace loom
