// boardshot [options] OUT.png — a picture of one stage of a shipped level under the game's
// tilted main camera, with its colour scheme's art, for looking at the board pieces.
//   --level N      the level (default 16)
//   --stage S      its stage, from 0 (default 0)
//   --seed N       the colour draw's seed (default 12)
//   --size WxH     the picture's size (default 1080x1920, drawn at twice the size)
// Exits 0 with the picture written, 1 when the level, its art or the file cannot be had, 2 on a
// usage error.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextNumber.h"
#include "engine/core/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteDisplay.h"
#include "game/board/BoardHost.h"
#include "game/board/BoardTables.h"
#include "game/level/BoardTemplates.h"
#include "game/board/BoardView.h"
#include "game/core/GameIdentity.h"
#include "game/leveldata/ColorSchemeAsset.h"
#include "game/level/GameController.h"
#include "game/leveldata/LevelAssets.h"
#include "game/level/LevelController.h"
#include "game/leveldata/PaletteAsset.h"
#include "game/scenes/GameArt.h"

namespace {

const char* kUsage =
    "usage: boardshot [--level N] [--stage S] [--seed N] [--size WxH] OUT.png\n";

}  // namespace

int main(int argc, char** argv) {
  loom::GameIdentity::Install();
  int levelNo = 16, stageNo = 0, width = 1080, height = 1920;
  std::uint64_t seed = 12;
  std::string out;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "boardshot: " << a << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    bool ok = true;
    if (a == "--level") ok = engine::NumberFromText(value(), levelNo) && levelNo > 0;
    else if (a == "--stage") ok = engine::NumberFromText(value(), stageNo) && stageNo >= 0;
    else if (a == "--seed") ok = engine::NumberFromText(value(), seed);
    else if (a == "--size") ok = std::sscanf(value(), "%dx%d", &width, &height) == 2 && width > 0 && height > 0;
    else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] != '-' && out.empty()) out = a;
    else ok = false;
    if (!ok) {
      std::cerr << "boardshot: bad argument " << a << "\n" << kUsage;
      return 2;
    }
  }
  if (out.empty()) {
    std::cerr << kUsage;
    return 2;
  }

  const int schemeNo = loom::GameController::SchemeFor(levelNo);
  auto level = loom::LevelAssets::Load(levelNo);
  auto palette = loom::PaletteAsset::LoadResource();
  auto scheme = loom::ColorSchemeAsset::Load(schemeNo);
  if (!level || !palette || !scheme) {
    engine::Log::Error("boardshot: level " + std::to_string(levelNo) + ", its palette or scheme " +
                       std::to_string(schemeNo) + " did not load");
    return 1;
  }
  if (stageNo >= level->StageCount()) {
    engine::Log::Error("boardshot: level " + std::to_string(levelNo) + " has " +
                       std::to_string(level->StageCount()) + " stages");
    return 1;
  }
  if (!engine::Graphics::OpenOffscreen({width, height, 2})) return 1;
  engine::Graphics::Install();
  loom::GameArt::RegisterAll();
  loom::BoardTables host(*level, *palette, *scheme);
  loom::BoardHost::instance = &host;

  const loom::StageData& stage = level->Stages[static_cast<std::size_t>(stageNo)];
  engine::Node* camNode = engine::Node::Create("Main Camera");
  camNode->SetTag(engine::Camera::kPrimaryTag);
  auto* cam = camNode->Add<engine::Camera>();
  loom::BoardView::Apply(*cam, {0, 0.3f, -(stage.Height - 1) / 2.0f - 2.2f});
  engine::Node* back = engine::Node::Create("Backdrop");
  back->transform().SetPosition(cam->transform().position() + cam->transform().forward() * 110.0f);
  back->transform().SetRotation(cam->transform().rotation());
  back->transform().SetLocalScale({400, 40, 1});
  auto* backdrop = back->Add<engine::SpriteDisplay>();
  backdrop->SetSprite(engine::ArtRegistry::GetSprite(scheme->BackgroundMaterial));
  backdrop->SetDrawLayer(-2);

  engine::Node* parent = engine::Node::Create("Boards");
  auto* builder = engine::Node::Create("LevelController")->Add<loom::LevelController>();
  loom::BoardTemplates::Configure(*builder, {loom::LevelController::kSlideDistance, 0, 0});
  builder->ObjectParent = parent;
  builder->gameController = &host;
  engine::Random::Seed(seed);
  int status = 0;
  if (!builder->initializingTiles(stage, level->DisableRandom)) {
    status = 1;
  } else {
    engine::Loop::StepSeconds(1.5f);  // the board has slid in and the coils have settled
    if (!engine::Graphics::CaptureToPng(out)) status = 1;
    else std::printf("%s\n", out.c_str());
  }
  loom::BoardHost::instance = nullptr;
  engine::Loop::Shutdown();
  engine::Graphics::Close();
  return status;
}
