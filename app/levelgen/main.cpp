// levelgen — makes level assets from pictures 32 pixels wide.
//
//   levelgen SOURCE.txt [-o OUT.json] [knobs]        a level source (settings + picture)
//   levelgen --picture PIC.png|PIC.txt --slices 16,16 --grid 5x6,6x7 [knobs] -o OUT.json
//   levelgen --all SOURCE_DIR OUT_DIR                every NN.txt of a folder → NN.json
//
// Knobs given on the command line override the source's, for every stage or per stage with a
// comma list: --grid WxH,..  --closed F,..  --locked N,..  --walls N,..  --tubes N,..
// --empty N,..  --target F,..  plus --seed S, --disable-random, --hide-ui, --round-tenths (PNG
// colours rounded to tenths), --palette FILE.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/TextNumber.h"
#include "engine/render/Png.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/levelgen/LevelChecker.h"
#include "game/levelgen/LevelGenerator.h"
#include "game/tools/LevelSource.h"
#include "game/core/GameIdentity.h"

namespace fs = std::filesystem;
using loom::LevelGenerator;

namespace {

const char* kUsage =
    "usage: levelgen SOURCE.txt [-o OUT.json] [knobs]\n"
    "       levelgen --picture PIC.png|PIC.txt --slices R,R.. --grid WxH,.. [knobs] -o OUT.json\n"
    "       levelgen --all SOURCE_DIR OUT_DIR\n"
    "knobs (a value, or a comma list with one value per stage):\n"
    "  --grid WxH  --closed F  --locked N  --walls N  --tubes N  --empty N  --target F\n"
    "  --seed S  --disable-random  --hide-ui  --round-tenths  --palette FILE  --verbose\n";


// Writes to a neighbour file, such as 7.json.tmp for 7.json, and renames it over the target once
// complete, so a failed write leaves the old level in place. Being in the same folder keeps the
// rename on one file system. The folder itself must already exist.
bool WriteFile(const fs::path& p, const std::string& text) {
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    // Flushing brings out a write error, such as a full disk, while the target is still untouched.
    // The block then closes the stream before the rename.
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, p, ec);
  return !ec;
}

// Empty parts in the middle are kept: "5,,6" gives three parts, the second one empty. An empty
// string gives no parts at all, which Overrides::Apply() reports as a missing value.
std::vector<std::string> SplitCommas(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string part;
  while (std::getline(in, part, ',')) out.push_back(part);
  return out;
}

// Knob overrides from the command line, applied on top of a source's stages.
struct Overrides {
  // Names are stored without their dashes ("grid", "locked"). Entries keep command line order, so
  // when a knob is given twice the later one wins.
  std::vector<std::pair<std::string, std::vector<std::string>>> knobs;  // name → per-stage values
  // Optional, because 0 is a valid seed and has to be told apart from no seed given.
  std::optional<std::uint64_t> seed;
  std::optional<std::vector<int>> slices;
  // These can only switch a setting on; left false, they keep what the source says.
  bool disableRandom = false, hideUI = false;

  // Slices are applied first because their number decides how many stages there must be, and the
  // knobs are then checked against that count. On false, `error` is set and `s` may already be
  // partly changed, so the caller should not go on with it.
  bool Apply(LevelGenerator::Settings& s, std::string& error) const {
    if (slices) s.slices = *slices;
    if (seed) s.seed = *seed;
    if (disableRandom) s.disableRandom = true;
    if (hideUI) s.hideUI = true;
    std::size_t stages = std::max<std::size_t>(s.slices.empty() ? 1 : s.slices.size(), 1);
    // Makes one stage per slice, and at least one, by repeating the last: a source with one stage
    // and `--slices 16,16` ends with two alike. Stages are added here but never removed.
    if (s.stages.empty()) s.stages.push_back({});
    while (s.stages.size() < stages) s.stages.push_back(s.stages.back());
    for (const auto& [name, values] : knobs) {
      if (values.empty()) {
        error = "--" + name + " needs a value";
        return false;
      }
      if (values.size() > s.stages.size()) {
        error = "--" + name + ": " + std::to_string(values.size()) + " values for " +
                std::to_string(s.stages.size()) + " stage" + (s.stages.size() == 1 ? "" : "s");
        return false;
      }
      for (std::size_t i = 0; i < s.stages.size(); ++i) {
        // A short list repeats its last value: with three stages, `--locked 2,4` gives 2, 4 and 4.
        // A longer list than there are stages was refused above.
        const std::string& v = values[std::min(i, values.size() - 1)];
        // Builds the text a stage line in a source would have, so both go through one parser:
        // `--locked 2` on a 5x6 stage becomes "5x6 locked=2", and a grid value is passed as it is.
        std::string text = name == "grid" ? v : name + "=" + v;
        // Keep the stage's size when only a knob changes.
        if (name != "grid")
          text = std::to_string(s.stages[i].width) + "x" + std::to_string(s.stages[i].height) + " " + text;
        // Parsing works on a copy, so a refused value leaves the stage as it was. For a grid only
        // the width and height are taken back, which keeps the stage's other knobs whatever
        // parsing did to them in the copy.
        auto k = s.stages[i];
        if (!loom::LevelSource::ParseStageKnobs(text, k, &error)) {
          error = "--" + name + " " + v + ": " + error;
          return false;
        }
        if (name == "grid") {
          s.stages[i].width = k.width;
          s.stages[i].height = k.height;
        } else {
          s.stages[i] = k;
        }
      }
    }
    return true;
  }
};

// Set once by main() before the first Generate() call.
bool gVerbose = false;

// Returns 0 or 1, which serves as the exit status for a single level and is summed as a count of
// failures under `--all`.
int Generate(const loom::LevelSource& source, const loom::PaletteAsset& palette,
             const fs::path& out, const std::string& label) {
  // A copy, since `source` is const and the log callback has to be added. The callback holds
  // `label` by reference, which is fine as long as the settings do not outlive this call.
  auto settings = source.settings;
  if (gVerbose) settings.log = [&label](const std::string& line) { std::cerr << label << ": " << line << "\n"; };
  auto result = LevelGenerator::Generate(source.picture, palette, settings);
  // Without a level nothing is written, so an earlier output file stays as it was.
  if (!result.level) {
    std::cerr << label << ": " << result.error << "\n";
    return 1;
  }
  if (!WriteFile(out, result.level->ToJsonText())) {
    std::cerr << label << ": cannot write " << out.string() << "\n";
    return 1;
  }
  std::string line = label + " -> " + out.string() + ":";
  // Reads the generator's figures and the level's stages by the same index, so the two lists must
  // run in parallel. The shares are fractions: 0.93 prints as 93%.
  for (std::size_t s = 0; s < result.stages.size(); ++s) {
    const auto& st = result.stages[s];
    char buf[160];
    std::snprintf(buf, sizeof buf, "  [%zu] %dx%d %d triples, winnable %.0f%%, casual %.0f%%, %d tried",
                  s, result.level->Stages[s].Width, result.level->Stages[s].Height, st.triples,
                  st.share * 100, st.casual * 100, st.tried);
    line += buf;
  }
  std::cout << line << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  loom::GameIdentity::Install();
  Overrides over;
  std::optional<fs::path> sourcePath, picturePath, outPath, palettePath;
  std::optional<std::pair<fs::path, fs::path>> all;
  bool roundTenths = false, verbose = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "levelgen: " << a << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "-o" || a == "--out") outPath = value();
    else if (a == "--picture") picturePath = value();
    else if (a == "--palette") palettePath = value();
    else if (a == "--all") {
      // The two values are read in separate statements to fix their order, source folder first. As
      // two arguments of one call they could be read in either order.
      fs::path src = value();
      all = std::make_pair(src, fs::path(value()));
    } else if (a == "--slices") {
      std::vector<int> rows;
      const std::string list = value();
      // Each part is checked here and not later, so the message can quote the one at fault:
      // `--slices 16,x` names 'x'.
      for (const auto& part : SplitCommas(list)) {
        auto n = engine::NumberFromText<int>(part);
        if (!n || !LevelGenerator::InRange("slices", *n)) {
          std::cerr << "levelgen: --slices " << list << ": "
                    << LevelGenerator::Refusal("slices", "'" + part + "'") << "\n";
          return 2;
        }
        rows.push_back(*n);
      }
      over.slices = rows;
    } else if (a == "--seed") {
      const std::string text = value();
      over.seed = engine::NumberFromText<std::uint64_t>(text);
      // Tests whether a number was parsed, not its value, so `--seed 0` is accepted.
      if (!over.seed) {
        std::cerr << "levelgen: --seed " << text << ": a seed is a whole number from 0 to "
                  << std::numeric_limits<std::uint64_t>::max() << "\n";
        return 2;
      }
    } else if (a == "--disable-random") over.disableRandom = true;
    else if (a == "--hide-ui") over.hideUI = true;
    else if (a == "--round-tenths") roundTenths = true;
    else if (a == "--verbose" || a == "-v") verbose = true;
    else if (a == "--grid" || a == "--closed" || a == "--locked" || a == "--walls" ||
             a == "--tubes" || a == "--empty" || a == "--target")
      over.knobs.push_back({a.substr(2), SplitCommas(value())});
    else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "levelgen: unknown option " << a << "\n" << kUsage;
      return 2;
    } else sourcePath = a;
  }
  gVerbose = verbose;
  engine::Resources::Configure(1, argv);
  std::unique_ptr<loom::PaletteAsset> palette;
  if (palettePath) {
    if (auto text = engine::Resources::ReadFile(*palettePath)) palette = loom::PaletteAsset::FromText(*text, palettePath->string());
  } else {
    palette = loom::PaletteAsset::LoadResource("Palette");
  }
  // A named palette that cannot be read, one that does not parse and a missing default all end
  // here as null. Generate() takes the palette by reference, so there is no going on without it.
  if (!palette) {
    std::cerr << "levelgen: no palette asset\n";
    return 2;
  }

  // Prints its own message before it returns nothing, so callers only have to set the exit status.
  // `requireStages` is false for a text file that is used for its picture alone.
  auto loadSource = [&](const fs::path& p, bool requireStages) -> std::optional<loom::LevelSource> {
    auto text = engine::Resources::ReadFile(p);
    if (!text) {
      std::cerr << "levelgen: cannot read " << p.string() << "\n";
      return std::nullopt;
    }
    std::string error;
    auto src = loom::LevelSource::Parse(*text, p.string(), &error, requireStages);
    if (!src) std::cerr << error << "\n";
    return src;
  };

  // Each source in the folder is generated with the settings from its own file.
  if (all) {
    std::vector<fs::path> sources;
    std::error_code ec;
    // A folder that cannot be opened yields no entries, so it is reported below as having no
    // sources.
    for (const auto& e : fs::directory_iterator(all->first, ec))
      if (e.is_regular_file() && e.path().extension() == ".txt") sources.push_back(e.path());
    std::sort(sources.begin(), sources.end(), [](const fs::path& a, const fs::path& b) {
      // Compares the leading numbers, so 2.txt is made before 10.txt.
      return std::atoi(a.stem().string().c_str()) < std::atoi(b.stem().string().c_str());
    });
    if (sources.empty()) {
      std::cerr << "levelgen: no .txt sources in " << all->first.string() << "\n";
      return 2;
    }
    int failures = 0;
    // A source that fails is counted and the rest are still made; one failure is enough for exit
    // status 1.
    for (const auto& p : sources) {
      auto src = loadSource(p, true);
      if (!src) {
        ++failures;
        continue;
      }
      // Going through a number drops leading zeros: 07.txt becomes 7.json.
      std::string stem = std::to_string(std::atoi(p.stem().string().c_str()));
      failures += Generate(*src, *palette, all->second / (stem + ".json"), p.filename().string());
    }
    return failures ? 1 : 0;
  }

  // With `--picture` alone, the settings start from their defaults and the command line supplies
  // the rest.
  loom::LevelSource source;
  std::string label;
  if (sourcePath) {
    auto src = loadSource(*sourcePath, true);
    if (!src) return 1;
    source = std::move(*src);
    label = sourcePath->filename().string();
  }
  // Not an alternative to the source but a layer over it: with both given, the settings come from
  // the source and the picture from here, and messages carry the picture's name.
  if (picturePath) {
    label = picturePath->filename().string();
    if (picturePath->extension() == ".txt") {
      auto src = loadSource(*picturePath, false);
      if (!src) return 1;
      // Only the picture is taken over; any settings in this file are dropped.
      source.picture = std::move(src->picture);
    } else {
      auto image = engine::Png::Load(*picturePath);
      if (!image) return 1;
      std::string error;
      auto pic = loom::PixelPicture::FromImage(*image, roundTenths, &error);
      if (!pic) {
        std::cerr << picturePath->string() << ": " << error << "\n";
        return 1;
      }
      source.picture = std::move(*pic);
    }
  }
  if (!sourcePath && !picturePath) {
    std::cerr << kUsage;
    return 2;
  }
  std::string error;
  // The overrides go in before SettingsError() runs, so the check sees the final mix of source and
  // command line values.
  if (!over.Apply(source.settings, error)) {
    std::cerr << "levelgen: " << error << "\n";
    return 2;
  }
  if (error = LevelGenerator::SettingsError(source.settings); !error.empty()) {
    std::cerr << "levelgen: " << label << ": " << error << "\n";
    return 2;
  }
  if (!outPath) {
    if (!sourcePath) {
      std::cerr << "levelgen: -o OUT.json is needed with --picture\n";
      return 2;
    }
    // Puts the level next to its source: levels/12.txt gives levels/12.json, even when `--picture`
    // replaced the picture.
    outPath = fs::path(*sourcePath).replace_extension(".json");
  }
  return Generate(source, *palette, *outPath, label);
}
