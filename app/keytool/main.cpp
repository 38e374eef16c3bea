// keytool — builds every scene of the game headless, collects the translation keys its labels,
// its code (read from the sources) and its level hints look up, and checks them against the
// translation table.
// Exits 0 when every key has a row and the table reads cleanly, 1 otherwise, 2 on a usage
// error. Rows nothing looks up are listed as notes (failures with --strict).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "game/scenes/GameBoot.h"
#include "game/tools/TranslationKeyCheck.h"
#include "game/core/GameIdentity.h"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: keytool [options]\n"
    "  --table FILE     translation table (default: the assets' translations.csv)\n"
    "  --assets DIR     asset folder (levels, sounds, the default table)\n"
    "  --sources DIR    the source tree whose code is read (default: the one built from)\n"
    "  --strict         rows nothing looks up fail the check too\n"
    "  --keys           print every key found, one per line, with where it is used\n"
    "  --quiet          print the summary and failures only\n";


}  // namespace

// Settles options, asset paths, the table text and the source folder before it makes the scratch
// folder, so the early returns with status 2 leave nothing on disk to tidy up.
int main(int argc, char** argv) {
  loom::GameIdentity::Install();
  std::optional<fs::path> tablePath;
  fs::path sources = loom::TranslationKeyCheck::DefaultSourceRoot();
  bool strict = false, listKeys = false, quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // The test for a following argument is part of the match. A bare `--table` at the end of the
    // line therefore falls through to the last branch and is reported as an unknown option.
    if (a == "--table" && i + 1 < argc) {
      tablePath = argv[++i];
    } else if (a == "--assets" && i + 1 < argc) {
      ++i;  // read by Resources::Configure
    } else if (a == "--sources" && i + 1 < argc) {
      sources = argv[++i];
    } else if (a == "--strict") {
      strict = true;
    } else if (a == "--keys") {
      listKeys = true;
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "keytool: unknown option '" << a << "'\n" << kUsage;
      return 2;
    }
  }
  // The final 0 leaves a value that is already in the environment alone, so a caller can still
  // choose another driver.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Resources::Configure(argc, argv);

  // Stays empty both when no table file is found and when the file cannot be read. An empty file
  // still counts as a table and goes on to the check.
  std::optional<std::string> table;
  std::string source = "translations.csv";
  if (tablePath) {
    table = engine::Resources::ReadFile(*tablePath);
    source = tablePath->string();
  } else if (auto found = engine::Resources::Find("translations", ".csv")) {
    table = engine::Resources::ReadFile(*found);
    source = found->string();
  }
  if (!table) {
    std::cerr << "keytool: cannot read the table " << source << "\n";
    return 2;
  }
  // With the error code passed in, a path that is missing or cannot be examined gives false
  // instead of an exception, and ends in the message below.
  std::error_code dirError;
  if (!fs::is_directory(sources / "game", dirError)) {
    std::cerr << "keytool: no game sources under " << sources.string()
              << " (give the source tree with --sources DIR)\n";
    return 2;
  }

  // The scenes read and write progress: give them a throw-away store.
  std::error_code ec;
  // The process id in the name keeps two runs at the same time out of each other's store.
  fs::path data = fs::temp_directory_path() / ("keytool-" + std::to_string(::getpid()));
  fs::create_directories(data, ec);
  engine::DataFolder::SetPath(data);
  engine::Store::Install(std::make_unique<engine::Store>(data / "store.db"));
  engine::AudioSettings audio;
  audio.driver = "dummy";
  engine::AudioDevice::Configure(audio);

  // The table goes in first, then the scenes and the sources add the keys they use, and Check()
  // compares the two sides. A new place to collect keys from has to come before Check().
  loom::TranslationKeyCheck check;
  check.LoadTable(*table, source);
  engine::Loop::Reset();
  loom::GameBoot::RegisterScenes();
  check.CollectAllScenes();
  check.CollectCodeKeys(sources);
  const auto report = check.Check();
  engine::Loop::Reset();
  // The store is replaced before its folder is deleted, because its database file lives in there.
  // A failed delete only lands in `ec` and does not change the exit status.
  engine::Store::Install(nullptr);
  engine::AudioDevice::Close();
  fs::remove_all(data, ec);

  // Shows the first place and counts the others: a key used in three places ends in " (+2)".
  // front() relies on a listed key having at least one place.
  if (listKeys)
    for (const auto& [key, places] : check.uses())
      std::cout << key << "\t" << places.front()
                << (places.size() > 1 ? " (+" + std::to_string(places.size() - 1) + ")" : "")
                << "\n";
  std::string text = loom::TranslationKeyCheck::Describe(report, strict);
  if (quiet) {
    std::istringstream lines(text);
    // Drops only lines that begin with this prefix, since rfind from position 0 can match nowhere
    // else. The prefix has to stay in step with the wording Describe() uses for notes.
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("unused (note)", 0) != 0) std::cout << line << "\n";
  } else {
    std::cout << text;
  }
  // `strict` goes to both Describe() and ok(), so the printed text and the exit status follow the
  // same rule.
  return report.ok(strict) ? 0 : 1;
}
