// levelsheet INPUT... OUT.png — a contact sheet of level pictures. Inputs are level assets
// (.json), level sources (.txt) or folders of either; each picture is labelled with its file's
// number and marked where its stages' bands meet.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "game/leveldata/LevelAssets.h"
#include "game/tools/ContactSheet.h"
#include "game/tools/LevelSource.h"
#include "game/core/GameIdentity.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: levelsheet [--scale N] [--columns N] INPUT... OUT.png\n"
    "  INPUT: level assets (.json), level sources (.txt), or folders of them\n";


// Brings both kinds of input to the same entry of label, picture and slices. An empty result means
// the file is to be skipped and counted by main.
std::optional<loom::ContactSheet::Entry> Load(const fs::path& p) {
  auto text = engine::Resources::ReadFile(p);
  if (!text) {
    std::cerr << "levelsheet: cannot read " << p.string() << "\n";
    return std::nullopt;
  }
  loom::ContactSheet::Entry e;
  e.label = p.stem().string();
  // Sources are parsed without requiring stages, since a sheet needs just the picture and its
  // slices. A file with another extension is read as a level asset.
  if (p.extension() == ".txt") {
    std::string error;
    auto src = loom::LevelSource::Parse(*text, p.string(), &error, false);
    if (!src) {
      std::cerr << error << "\n";
      return std::nullopt;
    }
    e.picture = std::move(src->picture);
    e.slices = src->settings.slices;
    return e;
  }
  auto level = loom::LevelAssets::FromText(*text, p.string());
  if (!level) return std::nullopt;
  e.picture.width = loom::LevelAssets::kRowWidth;
  // Whole division drops a last row that is not full, and the copy below takes width times height
  // cells so that data and size agree. With rows of 32, 1030 cells would give 32 rows and 1024
  // cells copied.
  e.picture.height = static_cast<int>(level->texture_Data.size()) / loom::LevelAssets::kRowWidth;
  e.picture.colors = level->texture_Colors;
  e.picture.data.assign(level->texture_Data.begin(),
                        level->texture_Data.begin() + e.picture.width * e.picture.height);
  e.slices = level->Slices;
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  loom::GameIdentity::Install();
  int scale = 6, columns = 6;
  std::vector<fs::path> args;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option left without a value falls through to the paths. As the last argument it then
    // fails the .png test below and brings up the usage text.
    if ((a == "--scale" || a == "--columns") && i + 1 < argc) {
      // atoi gives 0 for text that is not a number, which the lower bound turns away.
      int v = std::atoi(argv[++i]);
      if (v < 1 || v > 64) {
        std::cerr << "levelsheet: " << a << " takes 1 to 64\n";
        return 2;
      }
      (a == "--scale" ? scale : columns) = v;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      args.emplace_back(a);
    }
  }
  // Insisting on .png means that a forgotten output name stops the run before a level given last
  // could be overwritten by the sheet.
  if (args.size() < 2 || args.back().extension() != ".png") {
    std::cerr << kUsage;
    return 2;
  }
  fs::path out = args.back();
  args.pop_back();

  std::vector<fs::path> files;
  for (const auto& in : args) {
    std::error_code ec;
    if (fs::is_directory(in, ec)) {
      std::vector<fs::path> found;
      for (const auto& e : fs::directory_iterator(in, ec))
        if (e.is_regular_file() && (e.path().extension() == ".json" || e.path().extension() == ".txt"))
          found.push_back(e.path());
      // Orders 2 before 10, and lets the path decide between equal numbers such as 7.json and
      // 7.txt. Names that do not start with a number count as 0.
      std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        int na = std::atoi(a.stem().string().c_str()), nb = std::atoi(b.stem().string().c_str());
        return na != nb ? na < nb : a < b;
      });
      files.insert(files.end(), found.begin(), found.end());
    } else {
      files.push_back(in);
    }
  }
  std::vector<loom::ContactSheet::Entry> entries;
  int bad = 0;
  for (const auto& f : files) {
    // A file that fails is left out and the sheet is still drawn from the others, but the exit
    // status ends up as 1.
    if (auto e = Load(f)) entries.push_back(std::move(*e));
    else ++bad;
  }
  if (entries.empty()) {
    std::cerr << "levelsheet: no pictures\n";
    return 1;
  }
  auto image = loom::ContactSheet::Render(entries, columns, scale);
  if (!engine::Png::Save(image, out)) return 1;
  std::cout << "levelsheet: " << entries.size() << " pictures -> " << out.string() << "\n";
  return bad ? 1 : 0;
}
