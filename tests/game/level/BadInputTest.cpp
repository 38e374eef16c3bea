// Every reader of outside data, given the inputs that used to abort the game or read wrongly:
// each answers with an error naming the file, and the game goes on without the data.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/services/AppConfig.h"
#include "game/home/LevelTitles.h"
#include "game/i18n/Localization.h"
#include "game/leveldata/ColorSchemeAsset.h"
#include "game/leveldata/LevelAssets.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/levelgen/LevelChecker.h"
#include "tests/support/GameFixture.h"

using namespace loom;
namespace fs = std::filesystem;

namespace {

struct BadInput {
  const char* name;
  std::optional<std::string> text;  // nullopt: a folder stands where the file should be
};

const BadInput kInputs[] = {
    {"NumberBeyondADouble", std::string("{\"texture_Width\": 1e999, \"Items\": [1e999]}")},
    {"NegativeNumberBeyondADouble", std::string("[-1e400]")},
    {"DeepNesting", std::string(100000, '[') + std::string(100000, ']')},
    {"InvalidUtf8", std::string("{\"Items\": \"\xff\xfe\xc3\x28\"}")},
    {"EmptyFile", std::string()},
    {"FolderInPlaceOfTheFile", std::nullopt},
};

struct Reader {
  const char* name;
  const char* file;  // under the asset folder
  // Reads the asset; true when it was refused (or, for settings and texts, fell back).
  std::function<bool()> refuses;
};

const Reader kReaders[] = {
    {"Level", "Levels/1.json", [] { return LevelAssets::Load(1) == nullptr; }},
    {"Palette", "Palette.json", [] { return PaletteAsset::LoadResource() == nullptr; }},
    {"Scheme", "Scheme Asset/0.json", [] { return ColorSchemeAsset::Load(0) == nullptr; }},
    {"Config", "config.json",
     [] {
       engine::AppConfig::Reload();
       return engine::AppConfig::Get().productName == engine::AppConfig().productName;
     }},
    {"Titles", "level-titles.txt",
     [] {
       LevelTitles::Reload();
       const bool none = LevelTitles::Shipped().count() == 0;
       LevelTitles::Reload();
       return none;
     }},
    {"Translations", "translations.csv",
     [] {
       engine::Loop::Reset();  // the last case's instance goes
       auto* node = engine::Node::Create("Localization");
       Localization* loc = nullptr;
       {
         engine::ConstructionScope scope;
         loc = node->Add<Localization>();
         loc->ReadTableAsset();
       }
       // Every text falls back to its English key.
       return loc->translation("Level {0}", {2}) == "Level 2";
     }},
};

class BadInputTest : public loomtest::GameFixture {};

TEST_F(BadInputTest, EveryReaderNamesTheFileAndGoesOn) {
  for (const Reader& reader : kReaders) {
    for (const BadInput& input : kInputs) {
      SCOPED_TRACE(std::string(reader.name) + " / " + input.name);
      const fs::path root = folder() / "assets" / reader.name / input.name;
      const fs::path file = root / reader.file;
      fs::create_directories(file.parent_path());
      if (input.text)
        std::ofstream(file, std::ios::binary) << *input.text;
      else
        fs::create_directories(file);
      engine::Resources::SetRoots({root});

      engine::LogCapture log;
      EXPECT_TRUE(reader.refuses());
      int naming = 0;
      for (const auto& line : log.Lines())
        naming += line.level >= engine::LogLevel::Warning &&
                  line.text.find(file.string()) != std::string::npos;
      EXPECT_GE(naming, 1) << "no warning or error names " << file;
    }
  }
}

TEST_F(BadInputTest, LevelcheckReportsEachAsALoadError) {
  for (const BadInput& input : kInputs) {
    if (!input.text) continue;  // levelcheck takes a folder as a folder of levels
    SCOPED_TRACE(input.name);
    engine::LogCapture log;
    LevelReport report = LevelChecker::CheckText(*input.text, nullptr, "bad.json", CheckOptions{});
    EXPECT_NE(report.loadError.find("bad.json"), std::string::npos) << report.loadError;
    EXPECT_FALSE(report.Passed(0.9));
  }
}

}  // namespace
