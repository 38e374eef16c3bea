// levelcheck FILE|DIR... — checks level assets: their data rules, then whether they can be won
// without boosters (exactly, or over random colour draws). One line per level; exits 1 when a
// level breaks a rule or is winnable on too few draws, 2 on a usage error.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/TextNumber.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/levelgen/LevelChecker.h"
#include "game/core/GameIdentity.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: levelcheck [options] FILE|DIR...\n"
    "  --draws K        random colour draws per level (default 200)\n"
    "  --seed S         seed of the draws (default 1)\n"
    "  --threshold T    least winnable share of draws (default 0.9)\n"
    "  --budget N       states one search may expand (default 200000)\n"
    "  --palette FILE   palette asset (default: the assets' Palette.json)\n"
    "  --quiet          print failing levels only\n";


// Level files sort by their number ("2.json" before "10.json"), then by name.
bool LevelOrder(const fs::path& a, const fs::path& b) {
  // Gives the number only if the whole stem is one: "12" gives 12, while "12b" and an empty stem
  // give -1.
  auto num = [](const fs::path& p) {
    const std::string s = p.stem().string();
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return (end && *end == '\0' && !s.empty()) ? v : -1L;
  };
  long na = num(a), nb = num(b);
  // Numbered files come before the others: 2 sorts before 10, and 10 before "bonus", whose -1
  // would otherwise put it first. Equal values, such as "2" and "02" or two names without a
  // number, are settled by the path comparison below.
  if (na != nb) return na >= 0 && (nb < 0 || na < nb);
  return a < b;
}

}  // namespace

int main(int argc, char** argv) {
  loom::GameIdentity::Install();
  loom::CheckOptions options;
  std::optional<fs::path> palettePath;
  bool quiet = false;
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves `i` past the value it returns, so it must be called once per option, and only in the
    // branch that matched. It ends the program itself when the value is missing, so callers need
    // no check for null.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "levelcheck: " << a << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    bool ok = true;
    // The number is written straight into `options`, and the range test after it reads it back
    // from there. `--draws 0` parses but is still refused.
    if (a == "--draws") ok = engine::NumberFromText(value(), options.draws) && options.draws > 0;
    else if (a == "--seed") ok = engine::NumberFromText(value(), options.seed);
    else if (a == "--threshold") ok = engine::NumberFromText(value(), options.threshold);
    else if (a == "--budget") ok = engine::NumberFromText(value(), options.nodeBudget) && options.nodeBudget > 0;
    else if (a == "--palette") palettePath = value();
    else if (a == "--quiet") quiet = true;
    else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "levelcheck: unknown option " << a << "\n" << kUsage;
      return 2;
    } else {
      inputs.emplace_back(a);
    }
    if (!ok) {
      std::cerr << "levelcheck: bad value for " << a << "\n";
      return 2;
    }
  }
  if (inputs.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  // Passes a count of 1, so the engine sees the program name and none of this tool's own options.
  engine::Resources::Configure(1, argv);

  std::unique_ptr<loom::PaletteAsset> palette;
  // A palette named on the command line has to load or the run ends with 2. The default one may be
  // missing: `palette` then stays null and is handed to the checker that way.
  if (palettePath) {
    auto text = engine::Resources::ReadFile(*palettePath);
    if (text) palette = loom::PaletteAsset::FromText(*text, palettePath->string());
    if (!palette) {
      std::cerr << "levelcheck: cannot use palette " << palettePath->string() << "\n";
      return 2;
    }
  } else {
    palette = loom::PaletteAsset::LoadResource("Palette");
    if (!palette) std::cerr << "levelcheck: no palette asset; palette ids are checked for count only\n";
  }

  // Inputs keep their command line order and only the files within one folder are sorted.
  // Subfolders are not entered. A file named directly is taken whatever its extension, and one
  // reached twice is checked and counted twice.
  std::vector<fs::path> files;
  for (const auto& in : inputs) {
    std::error_code ec;
    // A path that does not exist is not a directory, so it joins the list as a file and gets its
    // "cannot be read" report in the loop below.
    if (fs::is_directory(in, ec)) {
      std::vector<fs::path> found;
      for (const auto& e : fs::directory_iterator(in, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") found.push_back(e.path());
      std::sort(found.begin(), found.end(), LevelOrder);
      files.insert(files.end(), found.begin(), found.end());
    } else {
      files.push_back(in);
    }
  }

  int failed = 0;
  long draws = 0, undecided = 0;
  auto start = std::chrono::steady_clock::now();
  for (const auto& file : files) {
    loom::LevelReport report;
    if (auto text = engine::Resources::ReadFile(file)) {
      report = loom::LevelChecker::CheckText(*text, palette.get(), file.string(), options);
    } else {
      // An unreadable file still gets a report, so it is printed through the same steps as a
      // checked level and the run carries on with the next file.
      report.name = file.string();
      report.loadError = file.string() + ": cannot be read";
    }
    bool passed = report.Passed(options.threshold);
    if (!passed) ++failed;
    draws += report.draws;
    undecided += report.undecided;
    // Comes after the totals are updated, so `--quiet` changes what is printed but not the last
    // line or the exit status.
    if (quiet && passed) continue;
    for (const auto& line : loom::LevelChecker::Details(report)) std::cout << line << "\n";
    std::cout << loom::LevelChecker::Summary(report, options.threshold) << "\n";
  }
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  char tail[160];
  // The share is taken over the draws of all levels together: 3 undecided out of 400 prints 0.75%.
  // With no draws at all it prints 0.00 instead of dividing by zero. snprintf cuts the line to the
  // buffer if it would run longer.
  std::snprintf(tail, sizeof tail, "%zu levels: %zu passed, %d failed; %ld draws searched, %.2f%% undecided; %.1f s\n",
                files.size(), files.size() - static_cast<std::size_t>(failed), failed, draws,
                draws ? 100.0 * static_cast<double>(undecided) / static_cast<double>(draws) : 0.0, seconds);
  std::cout << tail;
  // When the folders hold no level files, `failed` stays 0 and so does the exit status.
  return failed ? 1 : 0;
}
