#include "game/quickweave/QuickWeave.h"

#include <algorithm>
#include <map>

#include "engine/core/Random.h"
#include "engine/services/Moment.h"
#include "game/levelgen/LevelGenerator.h"

namespace loom {

namespace {

constexpr int kAttempts = 12;  // bands tried per board before the board is left out

// The band as a picture of its own whose colours are palette items, named so the generator
// maps each to its own item.
PixelPicture BandPicture(const LevelAssets& source, int firstRow, const PaletteAsset& palette) {
  PixelPicture band;
  band.width = LevelAssets::kRowWidth;
  band.height = QuickWeave::kBandRows;
  std::map<int, int> idOfItem;
  std::vector<int> items;
  for (int y = 0; y < band.height; ++y)
    for (int x = 0; x < band.width; ++x) {
      const auto color = static_cast<std::size_t>(source.PixelColor(x, firstRow + y));
      const int item = source.ColorsPalette_id[color];
      auto [at, added] = idOfItem.emplace(item, static_cast<int>(items.size()));
      if (added) {
        items.push_back(item);
        band.colors.push_back(source.texture_Colors[color]);
        const std::string& material = palette.Items[static_cast<std::size_t>(item)].Material;
        constexpr std::string_view prefix = "coil.open.";
        band.paletteNames.push_back(material.rfind(prefix, 0) == 0 ? material.substr(prefix.size()) : "");
      }
      band.data.push_back(static_cast<std::uint8_t>(at->second));
    }
  return band;
}

// A band worth a board: two colours at least, few enough for a small board, and no colour
// filling nearly all of it (a band of sky weaves nothing to look at).
bool GoodBand(const PixelPicture& band) {
  const int colors = static_cast<int>(band.colors.size());
  if (colors < 2 || colors > QuickWeave::kMaxColors) return false;
  const std::vector<int> counts = band.CountColors(0, band.height);
  return *std::max_element(counts.begin(), counts.end()) < band.width * band.height * 85 / 100;
}

}  // namespace

int QuickWeave::Today() {
  return engine::Moment::WholeDaysBetween(engine::Moment::Earliest(), engine::Moment::Now().Date());
}

std::uint64_t QuickWeave::DaySeed(int day) {
  return engine::Rng::Mix(0x5157u, static_cast<std::uint64_t>(day));
}

QuickWeave::Run QuickWeave::BuildRun(int day, const PaletteAsset& palette, int lastLevel,
                                     const LevelLoader& load) {
  Run run;
  if (lastLevel < 2) {
    run.error = "no shipped level past the first to weave from";
    return run;
  }
  std::map<int, std::unique_ptr<LevelAssets>> sources;
  const std::uint64_t seed = DaySeed(day);
  for (int b = 0; b < kBoards; ++b) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      engine::Rng rng(engine::Rng::Mix(seed, static_cast<std::uint64_t>(b * kAttempts + attempt)));
      const int pick = rng.Range(2, lastLevel + 1);
      auto& source = sources[pick];
      if (!source) source = load(pick);
      if (!source || source->texture_Height < kBandRows) continue;
      // Bands start on a multiple of four rows, so they cut pictures where their stages do.
      const int firstRow = rng.Range(0, (source->texture_Height - kBandRows) / 4 + 1) * 4;
      const PixelPicture band = BandPicture(*source, firstRow, palette);
      if (!GoodBand(band)) continue;
      LevelGenerator::Settings settings;
      settings.slices = {kBandRows};
      LevelGenerator::StageKnobs knobs;
      knobs.width = 5;
      knobs.height = 5;
      knobs.closed = 0.3;
      settings.stages = {knobs};
      settings.seed = rng.Next();
      settings.candidates = 3;
      settings.draws = 40;
      settings.minShare = 0.9;
      LevelGenerator::Result made = LevelGenerator::Generate(band, palette, settings);
      if (!made.level) continue;
      made.level->HideUI = true;  // no boosters: every player's day weighs the same
      run.levels.push_back(std::move(made.level));
      run.boards.push_back({pick, firstRow});
      break;
    }
  }
  if (run.boards.empty()) run.error = "no band of the shipped pictures made a board";
  return run;
}

int QuickWeave::RewardCoins(int score) { return std::clamp(score / 10, 0, kMaxReward); }

}  // namespace loom
